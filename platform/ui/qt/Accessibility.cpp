#include "platform/ui/qt/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace corvane::ui {

namespace {

constexpr const char* kRoleProperty = "corvaneAccessibleRole";

QAccessible::Role qtRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Dialog:
        return QAccessible::Dialog;
    case AccessibleRole::Alert:
        return QAccessible::AlertMessage;
    case AccessibleRole::Grouping:
        return QAccessible::Grouping;
    }
    return QAccessible::Client;
}

// NOTE: Qt tells a button's role from its exclusivity, and the layer's radio buttons are not auto-exclusive
// (a dialog keeps its groups itself, so that none checked is possible); Qt would call them check boxes.
class RadioButtonAccessible final : public QAccessibleWidget {
  public:
    explicit RadioButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button().isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Accelerator) {
            return mnemonic().toString(QKeySequence::NativeText);
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction()) {
            if (widget()->isEnabled()) {
                button().click();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction() && !mnemonic().isEmpty()) {
            return {mnemonic().toString(QKeySequence::PortableText)};
        }
        return QAccessibleWidget::keyBindingsForAction(name);
    }

  private:
    QAbstractButton& button() const { return *static_cast<QAbstractButton*>(widget()); }
    QKeySequence mnemonic() const { return QKeySequence::mnemonic(button().text()); }
};

// A window's role can change after it was first asked for (a dialog becomes a message box), so it is read
// afresh each time.
class LayerWidgetAccessible final : public QAccessibleWidget {
  public:
    explicit LayerWidgetAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        const QVariant role = widget()->property(kRoleProperty);
        return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessibleWidget::role();
    }

    // NOTE: Qt leaves popups out of the application's windows and out of their parents' children, so the
    // window menu that a right-click opens would stand nowhere in the tree; it is a child of its window here.
    int childCount() const override { return QAccessibleWidget::childCount() + static_cast<int>(menus().size()); }

    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own) {
            return QAccessibleWidget::child(index);
        }
        const QList<QMenu*> open = menus();
        return index - own < open.size() ? QAccessible::queryAccessibleInterface(open[index - own]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const int at = child ? static_cast<int>(menus().indexOf(qobject_cast<QMenu*>(child->object()))) : -1;
        return at >= 0 ? QAccessibleWidget::childCount() + at : QAccessibleWidget::indexOfChild(child);
    }

  private:
    QList<QMenu*> menus() const {
        QList<QMenu*> open = widget()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
        open.removeIf([](const QMenu* menu) { return !menu->isVisible(); });
        return open;
    }
};

QAccessibleInterface* layerInterface(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (key == QLatin1String("QRadioButton")) {
        return new RadioButtonAccessible(static_cast<QAbstractButton*>(widget));
    }
    if (key == QLatin1String("QWidget")) {
        if (widget->property(kRoleProperty).isValid()) {
            return new LayerWidgetAccessible(widget);
        }
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(layerInterface);
}

void SetAccessibleRole(QWidget& widget, AccessibleRole role) {
    widget.setProperty(kRoleProperty, static_cast<int>(qtRole(role)));
}

} // namespace corvane::ui
