// Every migration as it shipped: books have run it, and the program applies a
// book's migrations by the highest number it reached, so a script edited
// after it shipped never runs again on those books and leaves them apart
// from every other (0057 was once edited so, and 0072 had to mend what its
// first text did). Each script is held here by its SHA-256 as committed: a
// change to one fails by name, saying to add a new migration instead; a new
// script is added to the list as it is committed.
#include "core/migrations.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QString>
#include <algorithm>

using namespace bx;

namespace {

struct ShippedMigration {
    int number;
    const char* name;
    const char* sha256;
};

// sha256sum data/migrations/*.sql, as each was committed.
const ShippedMigration kShippedMigrations[] = {
    {1, "core", "9b4a7f93a86d1232d04993a1681816b8359b8aa6ec3aa1ea26dd063da72715e1"},
    {2, "ledger", "556b6d32d2a59779d291743639e8e5013aecc36645640063508c928046e771d1"},
    {3, "orders", "3e78313b9a824df71fe32f9617e7bcd073cc8a2d33415a418d14792f971cd679"},
    {4, "reports", "b4187c530dfef0c22a99baa0c5780deb223d19338f452ef5d5415b1a51edb355"},
    {5, "lock_holder", "300108822bea018fd9612e1f6f90c298d4d4e1751eefad091f09b34ae5673ec5"},
    {6, "company_order", "c1320c716eff2cd84ff45af23dd6931768867f4e1e06c0532a979cdfe06e2e87"},
    {7, "scratch_runs", "191dbaca7fff775fd04698446628f1a808887f322dff95f696f805e30a10feb7"},
    {8, "masterdata", "a7e7d253d910ec64db640db8a5d5aad38c0293ef004c68b798301a3ee8e15e77"},
    {9, "ledger_balance_index", "b819967451ef94ea8ae396574002d4ce53cf10c84be61cbc72fd82bc48e4f4ea"},
    {10, "cashier_sales_cost_log", "1d3b0b9ac044379cf8cd7513fafb68f34d046af80baf30a6f5c63ca85895e370"},
    {11, "cashbank", "59bc9184d9cb3566e3c3a58b289e61fe9711d673a17b83c627acb09e5a5ba9fe"},
    {12, "sales_approval", "f36e13663e7227f412acd3ca296337f03bf70f8ec606fca4737cb6e38068d370"},
    {13, "sales", "a849cd2ece24a64f70d4b926031e10cae364f3bcac41ac58337200c828ecee35"},
    {14, "purchases", "83db234d59a337da46ac5c71c836e8ae3bf39242bae169ebad5d40979b70f613"},
    {15, "sales_orders", "021fcd8b03123ec1117b4be20822e1d4fcdfb0cd282d63314ee2ce8a6995f395"},
    {16, "sales_returns", "1662b67a28f0278a886f7285ba596a5bf3a5b1ba6f6c5492bdf6a0a82ee90b70"},
    {17, "purchase_orders", "a9d2eed9a254f97c10eaa3192c8d9201976b92a4f9a4e6039f5381f593540e83"},
    {18, "purchase_returns", "0ee90fe6f6644b2a6ba9e09294c6c8c5476e02ed21b8d627d891379092269599"},
    {19, "transfers", "2cd69220ec34db440f498f7eee50ea4c6e91841fe05257540c79045c8092331c"},
    {20, "new_database_templates", "72bf2328a05092246e3e1fe5cc462286125ea53791965f57da90891b9c9ac16e"},
    {21, "warehouse_transfer", "8fbd8aa17bdeef0ed11bbaa4398fe8c2f05f149b18eea0fe77787505c34196c6"},
    {22, "sale_lines_as_sold", "1bc43cdced9fca007cebd1ee9815922852f070fec089494b25064b1c47cabe75"},
    {23, "transfer_origin", "c11f79a28c88a255900a9ce702e210cb13ef40ebcf7819bd2df656240a5ed5b6"},
    {24, "tax_invoice_serials", "8f5e599943412384e0f6f6a19b44016a56885af1476d5b3b0e185a4dd460cbf0"},
    {25, "overdue_receivables_index", "a27915b47fbf119dc92f8e609f55ff7058f91d1726e9a181a96e13e12c356ebc"},
    {26, "item_list_indexes", "6a9e1b4789a7534181527e907d55e0907209b2870331b44d3e75d83c10a18ccb"},
    {27, "jobs", "886969b0818aaef9bbafa9d451752f515e5820dd3a78dc1880f606e34f6f046a"},
    {29, "assembling", "7bd85593edbcaf48f67889fbb9adeeecf655efa593bc033edb311d1840b01545"},
    {31, "stocktaking_recap", "65e2540633f4e25e9341d28366ec0bfe3afcc6d8d41668c14cdcdb5a6e14c7fc"},
    {33, "report_catalogue", "6c1e32e8bf5c47edc26d21b45c583a76b5498557dc1977aa5fba17bb54803612"},
    {34, "mvt_import", "0a29b2ce6f11ab69117daaa23a4f7cfeb0aec7b0841dded9825a8a2fd1cf88c6"},
    {36, "costing", "2c3c723c2182484f09e6aa0166a00d423a59160d9ba6bee623e2230e796474c3"},
    {38, "assembling_templates", "4c6a6ab6562979a907aafec14f9874387d948b44eca17c8d9586bc6087328d4e"},
    {39, "cashier_line_status", "708ddb57b37f757e0de8b368bd270761fd7c302b592f8856c3321cd60fd53910"},
    {40, "restock", "7f4d8dfc7d07687e1d1b9b2b81a3ce6662313728c537cee590a8710e89cc61a1"},
    {41, "voucher", "1162e6ece8138e930f518df4f72b1fe3b6efac709afa6298e834753d25d55bae"},
    {42, "lock_taken_at", "7679d9fa8d1aa984bd077d4fbf619975a4538af3c1394935844a792c2cddc0af"},
    {43, "coretax", "5e3804090414b42712a3db108e6b43ed647e3998a5a263051169945deba439c3"},
    {44, "opening_balance", "9d6fdc50bfd3d86377150caa0e604fa0b0690b7d81c344de5b71b2a2d7c35957"},
    {45, "credit_terms", "13e970bbe49b7e871334bdb7ed7f419d97a148eb10740ed009f3112dd83bdd3b"},
    {46, "opening_open_items", "808ff65c2f31e601dd42b0e23bad06a23fd36f144c32202a77c8d35e987cf616"},
    {47, "coretax_export_marks", "fcfee889a66a8fe09b5c8a48a92e847ec65f741f0b0f78b1984712d1c4950367"},
    {48, "sale_tax_invoice_number", "4f8c5a1f451c48f94b321f0647630e9ed5b45a0153348bbfc5464313e5759d3f"},
    {49, "input_vat", "8b52a09f0ecda555bbaf33b867f90eadf0435aa5ae65ce6a2354c5543d3ffe6c"},
    {50, "pph_final", "4b0426f9af86fe679d3e3f9b376e34f24dcb19ba6746775449dab81140593636"},
    {51, "input_vat_crediting_month", "e92eee8bfdbe2efeef97922fa00dddc78a875d50023bfc1fbe581070aa05b196"},
    {52, "tax_payments", "cec700db3ef34bb092a4236aaf0482adeb522f26c17c4a130de5a040ac239e47"},
    {53, "vat_settlement", "643867ae648ece041bb0bdfd686713fb2def9e07ec64e7ee9cc3a24a7dee4f26"},
    {54, "coretax_cancel_and_export_in_progress", "31491994d2a42a561910d857e56c7840b2699661f0d0df435952905e6c8af4db"},
    {55, "count_date", "96122d0aecd6461dcd8e3a526805679683d05bbbc58b62ffb1990338838324aa"},
    {56, "control_account_indexes", "24eacdd1e754d20a4715e30d586c5a2306c4835f71295eb66d8bc67020498d4d"},
    {57, "crediting_month_kept", "e1e72a2d60a828d7a98288a6fac82edbbe6b5b7fd6d5a7cc48e7b198d119878b"},
    {58, "recap_count_day", "08cbae4f50985570b06725569f9f345071f3063c136e75069ea09a70335f3ae6"},
    {59, "coretax_export_run", "c465b3f120ca961cad020f351e5636ef6f81966f3e548f61295aa85a50991b4b"},
    {60, "vat_month_record", "1abf7e5dc4eaaa37881b23d95dca0f98d16e44266586581690fc9c76f9cafc92"},
    {62, "faktur_state", "ed5e218d6e3d33aeaed6e5862cb5d877507e22582daefc9a0ce868114f3c6c11"},
    {67, "stock_card_place", "307b4ee3581a8b2c9440efbc3883bcc86eb32f6646a0dac1cc5d62546c553528"},
    {68, "sales_vat_by_day", "9489e871d3d8626588fdafc726e57097e694ad00750e719a7fe11706a2cb8b5b"},
    {69, "stock_card_cost", "e36775f904790d286f1d186b4d89d911f4366c44141a2ed7b10ff85809ff72aa"},
    {70, "sale_export_mark_kept", "010865caa89ab80fd82b776083f577797566f1ddef4290222ddf8acf5bae1417"},
    {71, "export_mark_number_blank", "ec3ba34cbf60187159d3ccbb22f47ad1f7b6f842d447774b48bfec8fdd600a67"},
    {72, "crediting_month_review", "822f2fd0c915edc1958465efb78059d69d1762227050690c41043723f87684af"},
    {73, "faktur_records", "62b57a1664c18dbb54953d2d781b66a21a3e7f2d2b9c40d05272bd1baede7fb7"},
    {74, "stock_card_till_place", "38f290569363de9c3943d2bb26f1e072547e67dca0afdb13292f4c2d8a625788"},
    {75, "stock_card_cost_from_documents", "5d9c22604913c361b8226db6d25379bd2fdc3222559ff399e6ac48f60c64ff5a"},
    {76, "vat_hand_settlements_declared", "88a497694b0fed5b1cc4f058377297765fcf14bbf92ab4e7612176f34d389330"},
    {77, "returned_sale_line_and_number_given", "d55d7c0ab6ff298849f5cb5c3bd08032d156feda5c3de86d68060567c45acfa2"},
    {78, "input_vat_credited_by_month", "b307573fa444db39e506eca38cdf16a6b98c08f4d28193b01a055882735f5d1a"},
    {79, "input_vat_other_documents", "21d072c109955da4e54154bffc866ea02c74f1cfe970b6f6640b1fb57c57cf08"},
    {80, "vat_hand_past_kept", "be57c1af2435c93cc10be358c08fe75d3e80495f806754b8842415988807a55d"},
};

QString shippedScriptName(int number, const QString& name) {
    return QStringLiteral("%1_%2.sql").arg(QString::number(number).rightJustified(4, QLatin1Char('0')), name);
}

TEST(ShippedMigrations, NoneIsEditedRenamedOrDropped) {
    const QList<Migration> all = builtInMigrations();
    ASSERT_FALSE(all.isEmpty()) << "the program carries no migration";
    for (const ShippedMigration& s : kShippedMigrations) {
        const QString wanted = shippedScriptName(s.number, QString::fromLatin1(s.name));
        const auto found =
            std::find_if(all.begin(), all.end(), [&](const Migration& m) { return m.number == s.number; });
        ASSERT_NE(found, all.end()) << wanted.toStdString()
                                    << " has shipped and is gone: books have run it; put it back as it was";
        EXPECT_EQ(found->name, QString::fromLatin1(s.name))
            << wanted.toStdString() << " has shipped under that name: keep it, add a new migration instead";
        const QByteArray sum = QCryptographicHash::hash(found->script.toUtf8(), QCryptographicHash::Sha256).toHex();
        EXPECT_EQ(sum, QByteArray(s.sha256))
            << wanted.toStdString()
            << " has shipped and books have run it: a change to it never reaches them. Put its text back "
               "and add a new migration (the next free number) that does the change, mending the books "
               "that ran the old text where it must.";
    }
}

TEST(ShippedMigrations, EveryScriptIsListed) {
    for (const Migration& m : builtInMigrations()) {
        const bool listed = std::any_of(std::begin(kShippedMigrations), std::end(kShippedMigrations),
                                        [&](const ShippedMigration& s) { return s.number == m.number; });
        EXPECT_TRUE(listed) << shippedScriptName(m.number, m.name).toStdString()
                            << " is not listed in kShippedMigrations: add its sha256sum as it is committed, so that no "
                               "later change to it goes unseen";
    }
}

}  // namespace
