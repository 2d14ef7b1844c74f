#pragma once
// The job picker "Daftar Job": the active jobs by code, searchable by code or
// by name (the default), from which the highlighted job's code and name are
// handed to the caller that asked. Every showing serves one request of one
// caller, under its own pick button: `CmdPilihCos` (costing), `CmdPilihKas`
// and `CmdPilihBank` (the voucher screen's cash and bank frames), `cmdPilihHtg`
// (manual payables). Enter and a double click on the list press the first
// three; `cmdPilihHtg` is pressed only by clicking it. With no job listed the
// pick button is disabled. The job is read again at the pick: one finished
// meanwhile is not handed back.
#include "masterdata/ui/master_picker.h"

#include <functional>

class QLineEdit;

namespace bx {

class DJob : public MasterPicker {
    Q_OBJECT
public:
    using HandBack = std::function<void(const QString& kode, const QString& nama)>;

    explicit DJob(Database& db, QWidget* parent = nullptr);

    // Binds this showing to one caller under the pick button `button`.
    bool bind(const QString& button, HandBack handBack);

    PickerListModel::PageReader reader(By by, const QString& text) override;

    static const QStringList& pickButtonNames();

protected:
    bool handOver(const PickerListModel::Row& row) override;
    void showChosen(const PickerListModel::Row* row) override;

private:
    HandBack m_handBack;
};

// Opens a fresh picker for one request and shows it (not modal).
DJob* showJobPicker(Database& db, const QString& button, DJob::HandBack handBack);

}  // namespace bx
