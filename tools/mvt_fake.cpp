// bx-mvt-fake: the stand-in for the Marivolta online service, run by hand to
// try the ledger import without the real service.
//
//   bx-mvt-fake [--port N] [--key KEY] [--dbname NAME]
//
// It serves the sample company on 127.0.0.1 (default port 8765, key
// "tangerine4817", database "brantolex") until it is stopped. Put the address
// it prints into Setting, tab Marivolta, "Alamat Server".
#include "mvt_fake_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Layanan Marivolta tiruan untuk mencoba Import MVT."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: port bebas)."), QStringLiteral("N"),
                                  QStringLiteral("8765"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("MVT-KEY yang diterima."), QStringLiteral("KEY"),
                                 QStringLiteral("tangerine4817"));
    const QCommandLineOption dbName(QStringLiteral("dbname"), QStringLiteral("dbname yang diterima."),
                                    QStringLiteral("NAME"), QStringLiteral("brantolex"));
    parser.addOptions({port, key, dbName});
    parser.process(app);

    bx::MvtFakeService service;
    service.setAccess(parser.value(key), parser.value(dbName));
    bool ok = false;
    const uint wanted = parser.value(port).toUInt(&ok);
    if (!ok || wanted > 65535 || !service.listen(quint16(wanted))) {
        std::fprintf(stderr, "Tidak bisa mendengarkan di port %s\n", qPrintable(parser.value(port)));
        return 1;
    }
    std::printf("Marivolta tiruan mendengarkan di %s\n", qPrintable(service.baseAddress()));
    std::fflush(stdout);
    return app.exec();
}
