#pragma once
// The XML of one part of a workbook, read token by token within the
// reader's bounds (xlsx_import.h): the part's bytes come piece by piece as
// it inflates and pass a gate before Qt's XML stream reader sees them, so
// that no piece of markup is ever held whole beyond kMaxXmlPiece:
//
// - a tag, a comment, a processing instruction or a CDATA section of more
//   than kMaxXmlPiece bytes is refused, as is a run of text that holds more
//   than blanks (no cell's text can be that long);
// - a run of blanks between elements passes its first kMaxXmlPiece bytes
//   and the rest is left out (the elements around it read as before; inside
//   a cell's text the blanks that passed already exceed the cell's bound);
// - a document type declaration (and the entities it would declare) and a
//   reference to any entity other than the five XML predefines ("&amp;",
//   "&lt;", "&gt;", "&quot;", "&apos;") and character references ("&#10;")
//   are refused, as is a part not written in UTF-8 (UTF-16 and the like);
// - elements nested more than kMaxXmlDepth deep are refused as the reader
//   comes to them; an element's text is gathered without recursion, bounded
//   by the caller.
//
// A refusal is a StorageError naming the file and the place ("sheet Barang
// sel A1 rusak: teks lebih dari 32,767 karakter").
//
//   WorkbookXml xml(path, QStringLiteral("bagian xl/styles.xml"), [&] { return zip.next(); });
//   for (auto t = xml.next(); !WorkbookXml::over(t); t = xml.next()) ...
#include "platform/errors.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <functional>

namespace bx {

// The message of a file that is no readable workbook: "File X tidak dapat
// dibaca sebagai file excel (.xlsx)." and, on the next line, why.
[[noreturn]] void refuseWorkbook(const QString& path, const QString& why);

// The bytes of a part on their way to the XML reader, piece by piece; see
// above for what it lets through.
class XmlGate {
public:
    enum class Fault { None, LongText, LongTag, Declaration, Entity, NotUtf8 };
    // Passes `in` into `out` (emptied first), leaving out the blanks of a run
    // beyond kMaxXmlPiece; stops at the first fault and returns it.
    Fault pass(QByteArrayView in, QByteArray& out);
    // The entity of an Entity fault ("&lol9;").
    const QByteArray& entity() const { return m_word; }
    // Why a fault refuses the part, as the message says it.
    QString why(Fault fault) const;

private:
    enum class State : quint8 { First, Text, Open, Bang, Tag, Quoted, Comment, Instruction, CData };
    Fault reference(char c);

    State m_state = State::First;
    qint64 m_length = 0;  // bytes of the present tag or run of text
    bool m_blank = true;  // the run of text holds blanks only, so far
    bool m_inReference = false;
    char m_quote = 0;
    quint32 m_tail = 0;  // the last three bytes, for the end of a comment and the like
    QByteArray m_word;   // after "<!" or "&": the bytes so far
};

class WorkbookXml {
public:
    using Pieces = std::function<QByteArray()>;  // the next piece of the part, empty at its end

    // The part read from `pieces`; `where` names it in a refusal ("sheet
    // Barang (bagian xl/worksheets/sheet1.xml)").
    WorkbookXml(QString path, QString where, Pieces pieces);

    // The next token, the reader fed as it needs. Invalid (an error, see
    // reader()) or EndDocument at the end: over().
    QXmlStreamReader::TokenType next();
    static bool over(QXmlStreamReader::TokenType t) {
        return t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument;
    }
    QXmlStreamReader& reader() { return m_reader; }
    // How deep the reader is: 1 on the root element's start.
    int depth() const { return m_depth; }

    // On the start of an element (at depth d): the next element inside it
    // (true, the reader on its start, at depth d + 1), or false at its end.
    bool nextChild(int parentDepth);
    // On the start of an element: adds its text, and the text of the
    // elements within it, to `text`, and leaves the reader on its end.
    // More than `limit` characters in all is refused (as too long a text).
    void appendText(QString& text, qsizetype limit);
    // On the start of an element: reads past its end.
    void skip();

    // Where the reading is, for a refusal ("sheet Barang sel A1"); empty:
    // the part as a whole.
    void setPlace(const QString& place) { m_place = place; }
    // Refuses the file: "<place> rusak: <why>".
    [[noreturn]] void refuse(const QString& why) const;
    // Refuses the file when the reader met an error: "<where> rusak: <the reader's error>".
    void refuseIfBroken() const;

private:
    bool feed();

    QString m_path, m_where, m_place;
    Pieces m_pieces;
    QXmlStreamReader m_reader;
    XmlGate m_gate;
    QByteArray m_passed;
    int m_depth = 0;
    bool m_ended = false;
};

}  // namespace bx
