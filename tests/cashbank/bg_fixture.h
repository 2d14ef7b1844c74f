/*
 * Extends CashBankTest's setup with four accounts, three of which are linked to the codes bg, hg
 * and ag in the penghubung table so the BG code can find them by code; kPiutang is added but given
 * no code.
 */
#pragma once
// The cash-and-bank chart plus the BG accounts: "bg" (received BGs, an
// asset), "hg" (issued BGs, a liability) and "ag" (bank charges, an expense).
#include "cashbank_fixture.h"

namespace bx::test {

inline const QString kBg = QStringLiteral("01.1301");
inline const QString kHg = QStringLiteral("02.1201");
inline const QString kAdmin = QStringLiteral("06.1201");
inline const QString kPiutang = QStringLiteral("01.1201");

class BgTest : public CashBankTest {
protected:
    // The base SetUp runs first so db() and the cash-and-bank chart exist before these rows join
    // them; the one insert binds kBg, kHg and kAdmin in that order to bg, hg and ag.
    void SetUp() override {
        CashBankTest::SetUp();
        addAccount(db(), kBg, QStringLiteral("Piutang Giro"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        addAccount(db(), kPiutang, QStringLiteral("Piutang Dagang"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        addAccount(db(), kHg, QStringLiteral("Hutang Giro"), QStringLiteral("HUTANG"), QStringLiteral("D"));
        addAccount(db(), kAdmin, QStringLiteral("Biaya Administrasi Bank"), QStringLiteral("BIAYA"),
                   QStringLiteral("D"));
        db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES "
                                 "('bg', ?, 'Piutang Giro'), ('hg', ?, 'Hutang Giro'), ('ag', ?, 'Biaya Adm')"),
                  {kBg, kHg, kAdmin});
    }
    // Lets a test check a BG's Status code, such as mb or kb, after an action.
    QString status(const QString& nomor) {
        return db().scalar(QStringLiteral("SELECT Status FROM bg WHERE nomor = ?"), {nomor}).toString();
    }
};

}  // namespace bx::test
