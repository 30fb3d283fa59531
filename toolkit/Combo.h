#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QObject;

namespace toolkit {

// Combo boxes whose text is free and that start with no item chosen. Qt chooses item 0 by
// itself when the first item arrives and empties the text on clear; these undo both.

// Editable, typed text never becomes an item and is kept as typed, no item chosen, empty text.
void prepareCombo(QComboBox* box);
// Appends; the text and the chosen item stay as they were.
void addComboItem(QComboBox* box, const QString& text);
// Removes every item; the text stays.
void clearComboItems(QComboBox* box);
QString comboText(const QComboBox* box);
void setComboText(QComboBox* box, const QString& text);
// Runs handler when the user chooses an item from the list, never on a change made in code nor
// on typed text, even one that matches an item, when focus leaves the box or Return is pressed.
void onComboItemSelected(QComboBox* box, QObject* context, std::function<void()> handler);

} // namespace toolkit
