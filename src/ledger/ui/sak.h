#pragma once
// "Setup Grup Perkiraan": the six group captions, written into the caption
// table, every account and the statement group list at once.
#include <QWidget>
#include <array>

class QLineEdit;

namespace bx {

class Database;

class Sak : public QWidget {
    Q_OBJECT
public:
    explicit Sak(Database& db, QWidget* parent = nullptr);
    void saveCaptions();

private:
    Database& m_db;
    std::array<QLineEdit*, 6> m_boxes{};  // Text1 .. Text6
};

}  // namespace bx
