#pragma once

#include "widgets/gradient/GradiantEditorWidget.h"
#include "widgets/pickers/PickerColorWidget.h"

#include <QCheckBox>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QvGradient;

// Edits a gradient in a property sheet: "Has gradient", the first colour, the
// two-handle editor and the second colour. Driven by name through
// setXmlValue / valueXmlChanged with the gradient's "dump" record text.
class PickerGradientWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PickerGradientWidget(QWidget *parent = nullptr);
    ~PickerGradientWidget() override;

    // Binding again replaces the previous receiver and notice.
    void bindValue(PickerColorWidget *color1Picker, QvGradient *gradient, QObject *receiver,
                   PickerNotice notice);
    void setHasAlphaChoice(bool b);
    bool gradientChecked() const;
    QString text() const;
    void setText(const QString &text);
    void insertWidget(QWidget *widget, int index);

    QSize sizeHint() const override;

    QvGradient *gradient() const { return m_current; }
    GradiantEditorWidget *editor() const { return m_editor; }
    PickerColorWidget *color1Picker() const { return m_color1; }
    PickerColorWidget *color2Picker() const { return m_color2; }
    QCheckBox *checkBox() const { return m_checkBox; }
    QString xmlValue() const;

signals:
    void changed();
    void valueXmlChanged(const QString &value);
    void clicked(bool checked);
    void toggled(bool checked);

public slots:
    void setXmlValue(const QString &value);
    void setChecked(bool checked);

protected slots:
    void onCheckChanged(bool checked);
    void onGradientChanged();
    void color1Changed();

private:
    void report();

    QvGradient *m_current = nullptr;
    QvGradient *m_own = nullptr;
    QPointer<QCheckBox> m_checkBox;
    QPointer<GradiantEditorWidget> m_editor;
    QPointer<PickerColorWidget> m_color2;
    QBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    bool m_alphaChoice = true;
    PickerColorWidget *m_color1 = nullptr;
    PickerConnections m_binding;
};
