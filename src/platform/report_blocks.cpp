/*
 * Builds the recurring parts of a printed document on a LayoutBuilder and turns stored values into
 * captions. Each block opens its own rows on the builder, appends cells to them and returns the
 * builder, so calls chain. addCell is the one place a Cell becomes either a fixed text or a label,
 * then bold or hidden. noteHead places labels by name and noteHeadCaptions later fills those same
 * names on the finished Layout, so the two lists must match. lineTable ends with the report footer
 * selected, so rows added after it, such as totalsFooter's, go to the footer.
 */
#include "platform/report_blocks.h"

#include "platform/format.h"

#include <QDate>
#include <QVariant>

namespace bx::report {

namespace {

// With no label the caption is printed as fixed text. With a label, the caption is the label's
// starting text, which a run may replace. Bold and hidden are set after the text or label is
// placed.
LayoutBuilder& addCell(LayoutBuilder& b, const Cell& cell) {
    if (cell.label.isEmpty())
        b.text(cell.caption, cell.col);
    else
        b.label(cell.label, cell.caption, cell.col);
    if (cell.bold) b.bold();
    if (cell.hidden) b.hidden();
    return b;
}

}  // namespace

LayoutBuilder& companyHeader(LayoutBuilder& b, const CompanyHeader& h) {
    // Every header item goes through this. With fromRows it prints the named row column. Otherwise
    // it is a label with no caption of its own, which a run fills through Layout::setCaption.
    const auto add = [&b, &h](const QString& name, Col col) -> LayoutBuilder& {
        return h.fromRows ? b.field(name, col) : b.label(name, QString(), col);
    };
    // Centered and None share the short form: name and address on rows of their own, with no page
    // number, no phone row and no closing rule. Only Centered adds the title row.
    if (h.titleAt != TitleAt::Right) {
        b.row(6);
        add(h.nameLabel, {0, 0}).bold();
        b.row();
        add(h.addressLabel, {0, 0});
        if (h.titleAt == TitleAt::Centered) {
            b.row(7);
            addCell(b, {h.title, {0, 0, Align::Center}, h.titleLabel, true});
        }
        return b;
    }
    // In the Right form the left 120 units hold the name, address and phone, and the title and
    // page number take the rest, right-aligned. With a print width of 190, the right column starts
    // at 120 and is 70 wide.
    const double width = b.layout().printWidth();
    const Col left{0, 120}, right{120, width - 120, Align::Right};
    b.row(6);
    add(h.nameLabel, left).bold();
    addCell(b, {h.title, right, h.titleLabel, true});
    b.row();
    add(h.addressLabel, left);
    // The %p and %P in this text become the page number and the page count, as in "Halaman : n
    // dari m".
    b.text(QStringLiteral("Halaman : %p dari %P"), right);
    if (!h.phoneLabel.isEmpty()) {
        b.row();
        add(h.phoneLabel, left);
    }
    // Only the Right form closes its header with a row of height 3 that carries a rule.
    return b.row(3).line();
}

std::vector<Cell> headRow(const HeadColumns& cols, const QString& caption, const QString& label,
                          const QString& caption2, const QString& label2) {
    // The left caption is always there. A value cell follows only when label is given. The right
    // pair is added whole whenever caption2 is given, even with label2 empty, in which case its
    // value cell becomes an empty fixed text.
    std::vector<Cell> cells{{caption, cols.caption}};
    if (!label.isEmpty()) cells.push_back({{}, cols.value, label});
    if (!caption2.isEmpty()) cells.insert(cells.end(), {{caption2, cols.caption2}, {{}, cols.value2, label2}});
    return cells;
}

LayoutBuilder& cellRows(LayoutBuilder& b, const std::vector<std::vector<Cell>>& rows) {
    for (const std::vector<Cell>& cells : rows) {
        b.row();
        for (const Cell& cell : cells) addCell(b, cell);
    }
    return b;
}

LayoutBuilder& noteHead(LayoutBuilder& b, const HeadColumns& columns, const QString& title, const QString& refCaption) {
    // These label names must match the ones noteHeadCaptions fills. The title is fixed text, at
    // the right above the page number.
    companyHeader(b, {.nameLabel = QStringLiteral("Label20"),
                      .addressLabel = QStringLiteral("Label21"),
                      .title = title,
                      .phoneLabel = QStringLiteral("Label56")});
    return cellRows(b, {headRow(columns, QStringLiteral("Nomor Trans."), QStringLiteral("Label2"),
                                QStringLiteral("Tanggal "), QStringLiteral("Label4")),
                        headRow(columns, refCaption, QStringLiteral("Label36"), QStringLiteral("Keterangan"),
                                QStringLiteral("Label48"))});
}

void noteHeadCaptions(Layout& l, const NoteHeadValues& v) {
    l.setCaption(QStringLiteral("Label20"), v.nama);
    l.setCaption(QStringLiteral("Label21"), v.alamat);
    l.setCaption(QStringLiteral("Label56"), v.telepon);
    // Stored values may be NULL, which captionOf turns into an empty text.
    l.setCaption(QStringLiteral("Label2"), captionOf(v.nomor));
    l.setCaption(QStringLiteral("Label4"), dateCaption(v.tanggal));
    l.setCaption(QStringLiteral("Label36"), captionOf(v.noRef));
    l.setCaption(QStringLiteral("Label48"), captionOf(v.ket));
}

LayoutBuilder& lineTable(LayoutBuilder& b, const std::vector<LineColumn>& columns) {
    b.row();
    // A column without a heading leaves a gap in the heading row rather than an empty cell.
    for (const LineColumn& c : columns)
        if (!c.heading.isEmpty()) addCell(b, {c.heading, c.col, c.headingLabel});
    // The rule under the headings, then the detail band, whose single row repeats for each line.
    b.row(3).line().detail().row();
    for (const LineColumn& c : columns) {
        // Each column prints one of three things: its fixed text when no row column is named,
        // money for Standard, or otherwise the field in its own format. The name set afterwards
        // lets a run hide the item together with its heading.
        if (c.column.isEmpty())
            b.text(c.fixed, c.col);
        else if (c.format == Format::Standard)
            b.money(c.column, c.col);
        else
            b.field(c.column, c.col, c.format);
        if (!c.name.isEmpty()) b.named(c.name);
    }
    // Switches to the report footer and opens it with a rule, leaving it selected so that later
    // rows land there.
    return b.reportFooter().row(3).line();
}

std::vector<LineColumn> goodsColumns(const GoodsTable& t) {
    // The widths are in printing order. Nama Barang's Col is left empty because it takes the rest
    // of t.width.
    std::vector<Col> widths{{0, t.kodeWidth}, {}, {0, 18, Align::Right}, {0, t.satuanWidth}, amountCol()};
    if (t.discountWidth > 0) widths.push_back({0, t.discountWidth});
    widths.push_back(amountCol());
    // With a discount there are seven columns and the total is cols[6]; without one there are six
    // and it is cols[5]. cols.back() picks the total either way.
    const std::vector<Col> cols = columnsAcross(t.width, widths);
    std::vector<LineColumn> out{
        {t.kodeHeading, QStringLiteral("kode"), cols[0], Format::Text, QStringLiteral("Text1")},
        {QStringLiteral("Nama Barang"), QStringLiteral("nama"), cols[1], Format::Text, QStringLiteral("Text2")},
        {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), cols[2], Format::Text, QStringLiteral("Text3")},
        {QStringLiteral("Satuan"), QStringLiteral("satuan"), cols[3], Format::Text, QStringLiteral("Text4")},
        {t.priceHeading, t.priceColumn, cols[4], Format::Standard, QStringLiteral("Text5"), t.priceLabel}};
    if (t.discountWidth > 0)
        out.push_back({{}, QStringLiteral("disc"), cols[5], Format::Text, QStringLiteral("Text7")});
    out.push_back({QStringLiteral("Total"), QStringLiteral("total"), cols.back(), Format::Standard,
                   QStringLiteral("Text6"), t.totalLabel});
    return out;
}

LayoutBuilder& totalsFooter(LayoutBuilder& b, Col caption, Col value, const std::vector<TotalRow>& rows) {
    for (const TotalRow& r : rows) {
        b.row();
        for (const Cell& cell : r.before) addCell(b, cell);
        addCell(b, {r.caption, caption, r.captionLabel});
        addCell(b, {QString(), value, r.value, r.bold});
    }
    return b;
}

LayoutBuilder& signatureRow(LayoutBuilder& b, const SignatureRow& row) {
    // The width is split into equal parts: three signatures over a width of 180 get 60 each,
    // starting at 0, 60 and 120.
    const double part = (row.width > 0 ? row.width : b.layout().printWidth()) / row.signatures.size();
    // When numbered this gives names such as Ttd1 or Kurung2. Otherwise it gives an empty name, so
    // addCell prints fixed text.
    const auto numbered = [&row](const char* prefix, size_t i) {
        return row.numbered ? QString::fromLatin1(prefix) + QString::number(i + 1) : QString();
    };
    b.reportFooter().gap(row.gapBefore).row();
    for (size_t i = 0; i < row.signatures.size(); ++i) {
        const Signature& s = row.signatures[i];
        const QString name = s.captionLabel.isEmpty() ? numbered("Ttd", i) : s.captionLabel;
        addCell(b, {s.caption, {part * i, part, Align::Center}, name});
    }
    b.gap(row.gapBetween).row();
    for (size_t i = 0; i < row.signatures.size(); ++i) {
        const Signature& s = row.signatures[i];
        const Col col{part * i, part, Align::Center};
        // The blank is chosen in this order: the caller's own placement, then a label a run fills,
        // then the bracket text, which is labelled Kurung n when numbered.
        if (s.under)
            s.under(b, col);
        else if (!s.blankLabel.isEmpty())
            b.label(s.blankLabel, QString(), col);
        else
            addCell(b, {row.blank, col, numbered("Kurung", i)});
    }
    return b;
}

LayoutBuilder& threeSignatures(LayoutBuilder& b, const QString& first, const QString& second, const QString& third) {
    return signatureRow(b, {.signatures = {{first}, {second}, {third}},
                            .gapBefore = 8,
                            .gapBetween = 15,
                            .blank = QStringLiteral("(                                      )"),
                            .numbered = true});
}

// A null QVariant gives an empty text without asking toString.
QString captionOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// NULL counts as 0, so it prints as formatStandard's zero rather than as an empty cell.
QString amountCaption(const QVariant& value) { return formatStandard(value.isNull() ? 0.0 : value.toDouble()); }

QString dateCaption(const QVariant& value) {
    // Text that is not an ISO date, an empty one among them, fails to parse and is shown as
    // stored, so a date that is already formatted passes through unchanged.
    const QDate d = fromIsoDate(captionOf(value));
    return d.isValid() ? showDate(d) : captionOf(value);
}

}  // namespace bx::report
