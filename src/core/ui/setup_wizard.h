#pragma once
// The first-run wizard: the welcome screen `SETUP` ("Selamat Datang"), the
// checklist `SETUP1` ("Setup Awal") of five steps, each opening its screen in
// wizard mode through the screen registry, and the closing page `SETUP2`
// ("Setup Awal Selesai").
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
