/*
 * Records, through an event filter on the target widget, whether a paint event has reached it. The
 * filter passes every event on, and the target must outlive this object.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Whether a widget has painted since this was made.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget* target)
        : m_target(target)
    {
        m_target->installEventFilter(this);
    }
    ~PaintSeen() override { m_target->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }

private:
    QWidget* m_target;
};
