/*
 * Builds a small step control: two arrow buttons stacked in a vertical layout with no margins,
 * each click turned into the stepped signal with 1 or -1. The widget itself takes the tab focus
 * and turns the Up and Down keys into the same signal, so mouse and keyboard reach listeners the
 * same way.
 */
#include "toolkit/Spinner.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace toolkit {

namespace {
QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRaise(false);
    // Held down, the button keeps stepping, like a spin box's arrows.
    button->setAutoRepeat(true);
    // The buttons never take focus, so keyboard focus stays on the spinner and its keyPressEvent
    // receives the arrow keys.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(6, 6));
    button->setMinimumSize(0, 0);
    // With an Ignored policy and no minimum size, each button gets half of the spinner's height
    // from the equal-stretch layout, however small that height is.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}
} // namespace

Spinner::Spinner(QWidget* parent)
    : QWidget(parent)
    , m_up(makeArrow(this, Qt::UpArrow, "upButton"))
    , m_down(makeArrow(this, Qt::DownArrow, "downButton"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up, 1);
    layout->addWidget(m_down, 1);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An auto-repeating button emits clicked again on each repeat, so holding it down emits
    // stepped many times.
    connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

QSize Spinner::sizeHint() const
{
    return QSize(16, 24);
}

QSize Spinner::minimumSizeHint() const
{
    return QSize(8, 12);
}

void Spinner::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        emit stepped(1);
        break;
    case Qt::Key_Down:
        emit stepped(-1);
        break;
    default:
        // Any other key goes to the base handler, so it can pass on to the parent.
        QWidget::keyPressEvent(event);
    }
}

} // namespace toolkit
