#pragma once
// The job list "Daftar Pekerjaan": the active or the finished jobs, all of
// them or those of one customer or one group, by code, with their collected
// costs and the totals of these costs. From it the job screen opens for a
// new job, to correct an active job or to show a finished one, and the list
// is printed ("Cetak Daftar", layout ctkJobList, from this user's report
// scratch rows). "Selesai " opens the job screen to complete the selected
// active job; "Cetak Detail" and "Bahan Terpakai" ask for the entries wanted
// (all, or those of a period) and print the selected job's cost detail or
// the materials it used.
//
// A fill that fails says so and leaves the list empty, never half filled.
#include "production/job_reports.h"
#include "production/jobs.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;
class LineGrid;

class JobList : public QWidget {
    Q_OBJECT
public:
    enum Column {
        ColId,
        ColKode,
        ColNama,
        ColGrup,
        ColPelanggan,
        ColMulai,
        ColSelesai,
        ColBahan,
        ColBiaya,
        ColJawab,
        ColEstBahan,
        ColEstBiaya,
        ColumnCount
    };
    static constexpr int kShadeLimit = 1000;

    explicit JobList(Database& db, QWidget* parent = nullptr);

    // All active jobs (also after the job screen's update).
    Q_INVOKABLE void isi_data();
    // Fills the list with the view the options choose.
    void refill();
    // The code of the job under the cursor (empty: none).
    QString selectedCode() const;
    const std::vector<Job>& jobs() const { return m_jobs; }
    JobFilter filter() const;

    void openNew();
    void openSelected();
    void cetakDaftar();
    void completeSelected();
    // "Cetak Detail" / "Bahan Terpakai": the period frame with its "Tampilkan".
    void askDetail(bool materialsUsed);
    // The two "Tampilkan" buttons.
    void cetakDetail();
    void cetakTerpakai();

private:
    const Job* selectedJob() const;
    JobReportPeriod period() const;
    void fillLists();
    void showJobs(std::vector<Job> jobs);
    void statusChanged();

    Database& m_db;
    std::vector<Job> m_jobs;
    QRadioButton* m_active;      // Option2
    QRadioButton* m_finished;    // Option5
    QRadioButton* m_all;         // Option3
    QRadioButton* m_byCustomer;  // Option4
    QRadioButton* m_byGroup;     // Option1
    QComboBox* m_customers;      // Combo1
    QComboBox* m_groups;         // Combo2
    LineGrid* m_grid;            // FlexGrid
    QLineEdit* m_totalBahan;     // Text1
    QLineEdit* m_totalBiaya;     // Text2
    QPushButton* m_edit;         // cmdkoreksi
    QPushButton* m_complete;     // cmdhapus
    QProgressBar* m_progress;    // P1
    QGroupBox* m_detailFrame;    // Frame4
    QRadioButton* m_allDates;    // Option6
    QRadioButton* m_byDate;      // Option7
    QGroupBox* m_dates;          // Frame5
    QDateEdit* m_from;           // DTPicker1
    QDateEdit* m_to;             // DTPicker2
    QLineEdit* m_fromText;       // Text3
    QLineEdit* m_toText;         // Text4
    QPushButton* m_showDetail;   // Command2
    QPushButton* m_showUsed;     // Command4
    bool m_filling = false;
};

}  // namespace bx
