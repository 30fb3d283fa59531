/*
 * Drives the year and month boxes. The spin handlers rewrite the box texts through the stepping in
 * Period, and the show methods place and reveal the boxes for a view. The getters read the boxes
 * on every call. monthOfYear joins the month digits it is given with the year box's digits.
 */
#include "stats/PeriodSelectors.h"

#include <QLineEdit>

#include "frame/MainPanels.h"
#include "stats/Period.h"
#include "store/Tables.h"
#include "toolkit/Spinner.h"

PeriodSelectors::PeriodSelectors(const frame::MainPanels& panels)
    : m_panels(panels)
{
}

void PeriodSelectors::onYearSpin(int direction)
{
    m_panels.编辑框1->setText(stats::steppedYear(yearText(), direction));
}

void PeriodSelectors::onMonthSpin(int direction)
{
    const stats::Period stepped = stats::steppedMonth({yearText(), monthText()}, direction);
    m_panels.编辑框2->setText(stepped.month);
    // The year box is rewritten only when a wrap changed the year, so a plain month step leaves it
    // alone.
    if (stepped.year != yearText())
        m_panels.编辑框1->setText(stepped.year);
}

void PeriodSelectors::showForMonth() const
{
    showForYear();
    // The month box and its spinner stand where the form puts them, right of the year's spinner.
    m_panels.编辑框2->show();
    m_panels.调节器2->show();
}

void PeriodSelectors::showForYear() const
{
    // The boxes are fixed beside the statistics' button here. showForTrend moves the same boxes
    // elsewhere, so each view calls its own show.
    m_panels.编辑框1->move(208, 400);
    m_panels.调节器1->move(272, 400);
    m_panels.编辑框1->show();
    m_panels.调节器1->show();
}

void PeriodSelectors::showForTrend() const
{
    m_panels.编辑框1->move(kTrendYearBox);
    m_panels.调节器1->move(680, 360);
    m_panels.编辑框1->show();
    m_panels.调节器1->show();
}

QString PeriodSelectors::yearText() const { return m_panels.编辑框1->text(); }
QString PeriodSelectors::monthText() const { return m_panels.编辑框2->text(); }
QString PeriodSelectors::yearDigits() const { return stats::digitsOf(yearText()); }
QString PeriodSelectors::monthDigits() const { return stats::digitsOf(monthText()); }

store::Condition PeriodSelectors::monthOfYear(const QString& monthDigits) const
{
    return store::Condition(store::field::月份, monthDigits) && store::Condition(store::field::年份, yearDigits());
}
