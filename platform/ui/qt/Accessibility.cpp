#include "platform/ui/qt/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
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
