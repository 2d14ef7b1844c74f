#pragma once
// The production listings of the catalogue, each document with its lines:
//
//   b11 Flaporan2 CmdAssembling  PAssembling     assemblings of a range
//   b21 Flaporan2 cmdAssOpt      PAssemblingOpt  assemblings of one assembling group
//   b12 Flaporan2 cmdCosting     pCosting        costings (production/costing_print)
//
// The screens' actions show them (reportdefs/ui/purchase_report_actions).
#include "platform/report_blocks.h"

#include <QDate>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// b11: the assemblings dated `from` to `to` (both included) that have lines.
report::DocumentPrint assemblingListing(Database& db, const QDate& from, const QDate& to);

// b21: the same, only those saved under the assembling group named `group`
// (its name as stored on the assembling); an empty name lists nothing.
report::DocumentPrint assemblingGroupListing(Database& db, const QDate& from, const QDate& to, const QString& group);

}  // namespace bx::reportdefs
