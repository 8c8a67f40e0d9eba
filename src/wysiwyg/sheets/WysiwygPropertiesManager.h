#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>

#include <variant>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFont;
class QFontComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;
class TmsrlColor;
class WysiwygModuleGeneric;
class WysiwygScene;
class XmlMapping;

// Connects the widgets of one inspector sheet to fields of the selected
// components' working copies and turns every edit into one undo step.
//
// While the inspector refreshes a sheet, the sheet binds each widget to the
// address of a field inside the working copy it was given, once per selected
// component. Binding shows the common value, or a neutral state when the
// components differ. An edit writes the new value into every bound field,
// then compares each working copy with its data: a geometry difference is
// pushed as a geometry command, anything else as one property command
// carrying the working copies' dumps.
//
// A sheet binds like this in its refresh():
//
//     void InspectorImage_general::refresh(WysiwygComponentData *copy, WysiwygModuleGeneric *module)
//     {
//         auto *image = dynamic_cast<TmsrlDataImage *>(copy);
//         if (!image)
//             return;
//         manager()->bindLineEdit(ui->le_alt, &image->alt);
//         manager()->bindCheckBox(ui->cb_zoom, &image->zoomable);
//         manager()->bindColor(ui->color_border, &image->background().borderColor);
//         manager()->addSingleSelectionWidget(ui->pb_original_size);
//     }
//
// Field addresses stay valid until the next clear(), which the inspector
// performs before every refresh, on an empty selection and when a registered
// module is destroyed. A widget is bound with one kind only, and the kind
// must match the field's type: the typed pointers make the compiler check it.
class WysiwygPropertiesManager : public QObject
{
    Q_OBJECT
public:
    explicit WysiwygPropertiesManager(QObject *parent = nullptr);
    ~WysiwygPropertiesManager() override;

    // Any object with setValue(int) and valueChanged(int) (reached by name,
    // so plain objects work too): spin boxes,
    // sliders, WheelSpinBox.
    void bindInt(QObject *widget, int *field);
    // Any object with setXmlValue(QString) and valueXmlChanged(QString): the
    // image and gradient pickers. The field loads itself from the "dump" text.
    void bindXmlValue(QObject *widget, XmlMapping *field);
    // A colour picker that knows theme colours.
    void bindColor(QObject *widget, TmsrlColor *field);
    // A colour picker for a fixed colour.
    void bindPlainColor(QObject *widget, QColor *field);
    void bindPlainTextEdit(QPlainTextEdit *widget, QString *field);
    // The edit shows and stores plain text, also for a stored rich text.
    void bindRichTextEdit(QTextEdit *widget, QString *field);
    void bindLineEdit(QLineEdit *widget, QString *field);
    void bindFontCombo(QFontComboBox *widget, QString *field);
    // The items' user data (Qt::UserRole) carry the values.
    void bindComboString(QComboBox *widget, QString *field);
    // A list of font names bound like bindComboString, except that a family
    // missing from the list (not installed here, or the default "Arial") is
    // still shown by its name and kept: a font box never shows another
    // family than the one the text has.
    void bindFontFamilyCombo(QComboBox *widget, QString *field);
    void bindComboInt(QComboBox *widget, int *field);
    void bindCheckButton(QAbstractButton *widget, bool *field);
    void bindGroupBox(QGroupBox *widget, bool *field);
    // Tristate and partially checked while the components differ.
    void bindCheckBox(QCheckBox *widget, bool *field);

    // Enabled when registered once since the last clear, disabled when
    // registered again: enabled exactly for a single selected component.
    void addSingleSelectionWidget(QWidget *widget);
    void addModule(WysiwygModuleGeneric *module);
    void setScene(WysiwygScene *scene);
    WysiwygScene *scene() const { return m_scene; }

    // Disconnects every bound widget and forgets bindings, modules and
    // single-selection widgets; widgets keep what they show.
    void clear();

    using Field = std::variant<int *, bool *, QString *, QColor *, TmsrlColor *, XmlMapping *>;
    QList<Field> boundFields(const QObject *sender) const;
    QList<WysiwygModuleGeneric *> modules() const;
    // How many are bound, without listing them: a sheet asks it at each
    // module it binds, and a selection of a whole page binds thousands.
    // A module that goes clears every binding, so none counted is gone.
    qsizetype moduleCount() const { return m_modules.size(); }

signals:
    void propertiesChanged();
    // After clear(): the bindings are gone (also when a bound module died).
    void cleared();

public slots:
    // Applies the registered modules' working copies to their data, as one
    // undo step; sheets call it after changing working copies themselves.
    void notifyPropertyChanged();

protected slots:
    void onLineEditChanged(const QString &text);
    void onTextEditChanged();
    void onPlainTextEditChanged();
    void onCheckStateChanged(int state);
    void onComboActivated(int index);
    void onCustomValueChanged(int value);
    void onCustomValueChanged(const QColor &color);
    void onCustomValueChanged2(const QColor &color);
    void onCustomValueChanged2(int paletteIndex, QPalette::ColorRole role, int alphaPercent);
    void onXmlMappingValueChanged(const QString &xml);
    void onCheckQGroupBoxStateChanged(bool on);
    void onComboActivatedString(int index);
    void onCheckButtonStateChanged(bool on);
    void onFontComboChanged(const QFont &font);

private:
    // What one widget edits, in the order bound, and whether those fields
    // differ: a selection of a whole page binds every widget to thousands of
    // fields, each bound in constant time.
    struct WidgetBindings {
        QList<Field> fields;
        bool mixed = false;
    };

    // Registers a binding; true when the widget had none before (its signal
    // must then be connected). mixed tells whether the new field differs
    // from one already bound to the widget.
    template <typename T, typename Equal>
    bool addBinding(QObject *widget, T *field, Equal equal, bool *mixed);
    // Binds a combo box to the field, its activation connected at the first
    // binding; true when the box is to show the fields again (first binding,
    // or a field that differs from those bound before).
    template <typename T>
    bool bindCombo(QComboBox *widget, T *field, void (WysiwygPropertiesManager::*onActivated)(int), bool *mixed);
    template <typename T>
    QList<T *> fieldsOf(const QObject *sender) const;
    template <typename T>
    void writeAll(const QObject *sender, const T &value);
    void connectByName(QObject *widget, const char *signal, const char *slot);
    void onModuleDestroyed();

    QHash<QWidget *, bool> m_singleSelectionWidgets;
    QHash<const QObject *, WidgetBindings> m_bindings;
    QList<QPointer<WysiwygModuleGeneric>> m_modules;
    QList<QMetaObject::Connection> m_connections;
    QPointer<WysiwygScene> m_scene;
};
