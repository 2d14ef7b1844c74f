#pragma once
// The first-run wizard: the welcome screen `SETUP` ("Selamat Datang"), the
// checklist `SETUP1` ("Setup Awal") of six steps, each opening its screen
// through the screen registry (in wizard mode where the screen has one), and
// the closing page `SETUP2` ("Setup Awal Selesai"). A step screen without a
// wizard mode (the opening balance) marks its own step when it saves; the
// checklist reads the rows again when that screen closes.
#include <QWidget>

class QLabel;

namespace bx {

class Database;

class Setup : public QWidget {
    Q_OBJECT
public:
    explicit Setup(QWidget* parent = nullptr);
};

class Setup1 : public QWidget {
    Q_OBJECT
public:
    explicit Setup1(Database& db, QWidget* parent = nullptr);

    // The status label of a step ("perusahaan", "barang", ...).
    QLabel* statusLabel(const QString& step) const;

private:
    void openStep(int index);
    // "Import Data Master": many items, customers or suppliers from one
    // workbook; the steps it saved are read again afterwards.
    void openImport();
    void showStepsDone();
    static void markDone(QLabel* label);

    Database& m_db;
    QList<QLabel*> m_status;  // by step, in the order of the checklist
};

class Setup2 : public QWidget {
    Q_OBJECT
public:
    explicit Setup2(QWidget* parent = nullptr);
};

void registerSetupWizard(Database& db);

}  // namespace bx
