#include "toolkit/Combo.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace toolkit {

void prepareCombo(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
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
    QObject::connect(box, &QComboBox::activated, context, [handler = std::move(handler)](int) { handler(); });
}

} // namespace toolkit
