#include "toolkit/Combo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace toolkit {

namespace {
// Qt would complete typed text to an item that matches it ignoring case, and when editing
// finishes (focus leaves, Return) report a matching text as a chosen item: even from ~QDialog,
// on a half-destroyed window. Return would also add the text as an item where the box allows it.
// Typed text stays as typed and chooses nothing.
void keepTypedText(QComboBox* box)
{
    if (QLineEdit* edit = box->lineEdit()) {
        edit->setCompleter(nullptr);
        QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
        QObject::disconnect(edit, &QLineEdit::returnPressed, box, nullptr);
    }
}
} // namespace

void prepareCombo(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    keepTypedText(box);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void addComboItem(QComboBox* box, const QString& text)
{
    const int chosen = box->currentIndex();
    const QString shown = box->currentText();
    {
        // The automatic choice of item 0 is taken back at once, so nobody should hear of it.
        const QSignalBlocker quiet(box);
        box->addItem(text);
        if (box->currentIndex() != chosen) {
            box->setCurrentIndex(chosen);
            if (box->isEditable())
                box->setEditText(shown);
        }
    }
}

void clearComboItems(QComboBox* box)
{
    const QString shown = box->currentText();
    box->clear();
    if (box->isEditable() && box->currentText() != shown)
        box->setEditText(shown);
}

QString comboText(const QComboBox* box)
{
    return box->currentText();
}

void setComboText(QComboBox* box, const QString& text)
{
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
}

void onComboItemSelected(QComboBox* box, QObject* context, std::function<void()> handler)
{
    keepTypedText(box);
    QObject::connect(box, &QComboBox::activated, context, [handler = std::move(handler)](int) { handler(); });
}

} // namespace toolkit
