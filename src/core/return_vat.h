#pragma once
// A return's VAT, purchase and sales returns alike: what the goods returned
// carry of it (their share), and the save's word on a VAT that stands off
// that share.
//
// A return naming its document (the purchase or the sale the goods came
// from) carries that document's VAT in proportion to the goods returned
// against the document's goods, never above what its earlier returns left
// (returnChargeShare; its freight follows the same way). A return naming
// none is held to its goods at the VAT rate of the settings ("p6" purchases,
// "p8" sales): less VAT is the clerk's (goods bought or sold without VAT),
// more is asked, and a VAT above the goods' own value is no VAT at any rate
// and is refused.
//
// A nota retur rounds each line's VAT: a VAT within Rp 1 per line of the
// share saves without a word. Beyond it the save asks once, naming both
// figures (AgreementNeeded, platform/agreement.h: "Tidak" writes nothing).
// A negative VAT is refused by the amounts' own check (checkAmount), a VAT on
// goods worth nothing by refuseVatWithoutGoods.
//
//   const ReturnVatRule rule = ...;                    // the document's, or the rate's
//   refuseVatWithoutGoods(goods, vat);                 // before the goods' own refusals
//   ... every other refusal ...
//   checkReturnVat(rule, goods, lines, vat, key);      // last: may ask
//
// The screens show the share's figure beside a VAT that the save would ask
// about (returnVatOffShare, showRateFigure in platform/ui/frame_blocks.h).
#include <QString>
#include <optional>

namespace bx {

struct ReturnVatRule {
    // The document named, as the question names it ("pembelian
    // PT1126KT0312"); empty for a return naming none.
    QString document;
    double documentGoods = 0;  // its goods total
    double documentVat = 0;    // its VAT
    double vatLeft = 0;        // its VAT its earlier returns left
    // A return naming none: the VAT rate in percent, and as set ("11").
    double rate = 0;
    QString rateText;
    bool named() const { return !document.isEmpty(); }
};

// The rule of a return naming `document` ("pembelian PT..."), of goods
// `goods` and VAT `vat`, `vatLeft` of it not yet returned; and of a return
// naming none at the rate as set (`rateText`, "11"; one that is no number
// counts as 0).
ReturnVatRule documentReturnVatRule(const QString& document, double goods, double vat, double vatLeft);
ReturnVatRule ratedReturnVatRule(const QString& rateText);

// A document's charge (freight or VAT) carried to a return of `returned` of
// its `goods`: charge x returned / goods to the sen (all of it for all the
// goods or more), never above `left` (what earlier returns left of it) nor
// below 0. 0 when the document has no goods or nothing is returned.
double returnChargeShare(double charge, double left, double goods, double returned);

// The VAT goods worth `goods` carry on the return: the named document's
// share, or the goods at the rate.
double returnVatShare(const ReturnVatRule& rule, double goods);

// How far a nota retur's VAT may stand from the share by rounding: Rp 1 for
// each line (at least one).
double returnVatRounding(int lines);

// The share's figure when `vat` stands off it beyond the rounding of `lines`
// lines in the way the save asks about: either way for a named document,
// above it for none. nullopt: the VAT saves without a question.
std::optional<double> returnVatOffShare(const ReturnVatRule& rule, double goods, int lines, double vat);

// "PPN <vat> pada retur tanpa nilai barang ...": a VAT on a return whose
// goods add up to nothing. Nothing when there is no VAT or there are goods.
void refuseVatWithoutGoods(double goods, double vat);

// The save's check of the VAT, after every other refusal: a return naming
// no document with a VAT above its goods' value is refused
// (ValidationError); a VAT off the share asks once (AgreementNeeded, its key
// `key` with the figures, its question naming the typed VAT and the share).
// `key` names the return (its side, party and document).
void checkReturnVat(const ReturnVatRule& rule, double goods, int lines, double vat, const QString& key);

}  // namespace bx
