#pragma once
// Recurring assembling templates (`hrassembling` with its lines
// `drassembling`): a saved assembling kept, as it was stored, to be loaded
// again into the assembling screen. A template keeps the prices of the day
// it was stored for the list only; loading prices every line at the
// material's cost of today. Templates are stored and deleted whole, each in
// one unit of work without the save lock and without a counter.
#include "production/assembling.h"

#include <QString>
#include <vector>

namespace bx {

class Database;

struct AssemblingTemplate {
    QString nomor;  // the number of the assembling it was stored from
    QString keterangan;
    QString kode, nama;  // the finished good
    double jumlah = 0;
    QString satuan;
    double total = 0;  // the material total when stored
};

// "Simpan Recurring": the stored assembling `nomor` (header and lines as the
// save wrote them) becomes a template. An assembling stored already is
// refused ("Assembling <nomor> sudah disimpan sebagai recurring !"); any
// other failure is shown with its cause under "Tulis pesan dibawah ini !!".
// Nothing is written then.
void storeAssemblingTemplate(Database& db, const QString& nomor);

// The templates by number; with a search text, those whose remark contains
// it (matched literally, without regard to case).
std::vector<AssemblingTemplate> assemblingTemplates(Database& db, const QString& search = {});

// One template's header; nullopt when it is gone.
std::optional<AssemblingTemplate> assemblingTemplate(Database& db, const QString& nomor);

// A template's lines as stored (prices and totals of the day it was stored).
std::vector<AssemblingLine> assemblingTemplateLines(Database& db, const QString& nomor);

// A template to be loaded: its header and its lines priced at today's cost
// of each material (x konversi for the big unit), the barcode taken from the
// item, `total` their sum and `unitCost` the sum / the template's quantity.
// A line whose unit the item no longer has keeps its unit (the assembling
// save refuses it). A material no longer on file refuses the whole load
// (" Barang dengan kode :<code> TIDAK ADA, ulangi proses dari awal..").
struct LoadedTemplate {
    AssemblingTemplate header;
    std::vector<AssemblingLine> lines;
    double total = 0;
    double unitCost = 0;
};
LoadedTemplate loadAssemblingTemplate(Database& db, const QString& nomor);

// "Hapus ": the template `nomor` with its lines, in one unit of work.
void deleteAssemblingTemplate(Database& db, const QString& nomor);

}  // namespace bx
