/*
 * Keeps numbered status bar panes as plain-text labels of fixed width. No list of panes is kept:
 * each label is found again through its object name "paneN", so setPaneText and paneText act on
 * whatever setUpPanes created last.
 */
#include "toolkit/StatusPanes.h"

#include <QLabel>
#include <QStatusBar>

namespace toolkit {

namespace {
QString paneName(int pane)
{
    return QStringLiteral("pane%1").arg(pane);
}

QLabel* paneLabel(const QStatusBar* bar, int pane)
{
    // A negative number never matches a pane, so the lookup is skipped.
    if (pane < 0)
        return nullptr;
    return bar->findChild<QLabel*>(paneName(pane));
}
} // namespace

void setUpPanes(QStatusBar* bar, const QList<QPair<int, QString>>& widthsAndTexts)
{
    // Stops at the first missing number; setUpPanes numbers panes from 0 without gaps, so this
    // removes every pane it made.
    for (int pane = 0; QLabel* old = paneLabel(bar, pane); ++pane) {
        bar->removeWidget(old);
        delete old;
    }
    for (int pane = 0; pane < widthsAndTexts.size(); ++pane) {
        auto* label = new QLabel(widthsAndTexts[pane].second, bar);
        label->setObjectName(paneName(pane));
        label->setFixedWidth(widthsAndTexts[pane].first);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        bar->addWidget(label);
    }
}

void setPaneText(QStatusBar* bar, int pane, const QString& text)
{
    if (QLabel* label = paneLabel(bar, pane))
        label->setText(text);
}

QString paneText(const QStatusBar* bar, int pane)
{
    const QLabel* label = paneLabel(bar, pane);
    return label ? label->text() : QString();
}

} // namespace toolkit
