#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include "model/color/TmsrlColor.h"
#include "core/web/HtmlNesting.h"
#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include <map>
#include <tuple>

namespace {

// The marker Qt writes at the head of its rich-text documents.
const QString richTextMarker = QStringLiteral("<meta name=\"qrichtext");

QString dumpOf(XmlMapping *object)
{
    return object->toXml(QStringLiteral("dump"), true);
}

void invoke(QObject *widget, const char *method, QGenericArgument a = QGenericArgument(),
            QGenericArgument b = QGenericArgument(), QGenericArgument c = QGenericArgument())
{
    if (!QMetaObject::invokeMethod(widget, method, Qt::DirectConnection, a, b, c))
        qDebug() << "Properties manager:" << widget->metaObject()->className() << "has no" << method;
}

int indexOfItemData(const QComboBox *combo, const QVariant &value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::UserRole) == value)
            return i;
    }
    return -1;
}

// A comparison that notes when it finds two fields different. The manager
// compares a new field only while the fields bound to a widget are all
// equal, so a difference found is the moment they start to differ.
template <typename Equal>
struct NotingDifference
{
    Equal equal;
    bool *differed;

    template <typename T>
    bool operator()(T &a, T &b) const
    {
        const bool same = equal(a, b);
        if (!same)
            *differed = true;
        return same;
    }
};

// What a widget shows changes only with its first field and when the
// fields start to differ: a whole page selected binds each widget to
// thousands of fields, and setting a picker or a font list that often costs
// far more than the binding itself.
template <typename Equal>
NotingDifference<Equal> noting(Equal equal, bool *differed)
{
    *differed = false;
    return NotingDifference<Equal>{ equal, differed };
}

} // namespace

WysiwygPropertiesManager::WysiwygPropertiesManager(QObject *parent)
    : QObject(parent)
{
}

WysiwygPropertiesManager::~WysiwygPropertiesManager()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
}

void WysiwygPropertiesManager::setScene(WysiwygScene *scene)
{
    m_scene = scene;
}

QList<WysiwygModuleGeneric *> WysiwygPropertiesManager::modules() const
{
    QList<WysiwygModuleGeneric *> result;
    for (const QPointer<WysiwygModuleGeneric> &m : m_modules) {
        if (m)
            result.append(m);
    }
    return result;
}

void WysiwygPropertiesManager::connectByName(QObject *widget, const char *signal, const char *slot)
{
    const QMetaObject *wm = widget->metaObject();
    // Looked up once per widget class and pair of names: each click binds
    // dozens of widgets, and normalising the names is most of the cost.
    struct Indexes
    {
        int signal;
        int slot;
    };
    using Key = std::tuple<const QMetaObject *, const QMetaObject *, QByteArray, QByteArray>;
    static std::map<Key, Indexes> known;
    Key key(wm, metaObject(), QByteArray(signal), QByteArray(slot));
    auto found = known.find(key);
    if (found == known.end()) {
        const Indexes indexes{ wm->indexOfSignal(QMetaObject::normalizedSignature(signal).constData()),
                               metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot).constData()) };
        found = known.emplace(std::move(key), indexes).first;
    }
    const int signalIndex = found->second.signal;
    const int slotIndex = found->second.slot;
    if (signalIndex < 0 || slotIndex < 0) {
        qDebug() << "Properties manager:" << wm->className() << "has no signal" << signal;
        return;
    }
    m_connections.append(connect(widget, wm->method(signalIndex), this, metaObject()->method(slotIndex),
                                 Qt::DirectConnection));
}

template <typename T, typename Equal>
bool WysiwygPropertiesManager::addBinding(QObject *widget, T *field, Equal equal, bool *mixed)
{
    WidgetBindings &bound = m_bindings[widget];
    const bool first = bound.fields.isEmpty();
    // Equal fields are all equal to the first of them: the new one differs
    // from one bound before when those differed already or it differs from
    // the first.
    if (!bound.mixed) {
        for (const Field &other : std::as_const(bound.fields)) {
            if (T *const *same = std::get_if<T *>(&other)) {
                bound.mixed = !equal(**same, *field);
                break;
            }
        }
    }
    *mixed = bound.mixed;
    bound.fields.append(Field(field));
    return first;
}

template <typename T>
QList<T *> WysiwygPropertiesManager::fieldsOf(const QObject *sender) const
{
    QList<T *> result;
    const auto found = m_bindings.constFind(sender);
    if (found == m_bindings.cend())
        return result;
    for (const Field &field : found->fields) {
        if (T *const *f = std::get_if<T *>(&field))
            result.append(*f);
    }
    return result;
}

template <typename T>
void WysiwygPropertiesManager::writeAll(const QObject *sender, const T &value)
{
    for (T *field : fieldsOf<T>(sender))
        *field = value;
}

QList<WysiwygPropertiesManager::Field> WysiwygPropertiesManager::boundFields(const QObject *sender) const
{
    return sender ? m_bindings.value(sender).fields : QList<Field>();
}

// --- Binding -----------------------------------------------------------------

void WysiwygPropertiesManager::bindInt(QObject *widget, int *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<int>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        connectByName(widget, "valueChanged(int)", "onCustomValueChanged(int)");
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    invoke(widget, "setValue", Q_ARG(int, mixed ? -1 : *field));
}

void WysiwygPropertiesManager::bindXmlValue(QObject *widget, XmlMapping *field)
{
    bool mixed;
    const auto sameDump = [](XmlMapping &a, XmlMapping &b) { return dumpOf(&a) == dumpOf(&b); };
    bool differed;
    const bool first = addBinding(widget, field, noting(sameDump, &differed), &mixed);
    const bool show = first || differed;
    if (first)
        connectByName(widget, "valueXmlChanged(QString)", "onXmlMappingValueChanged(QString)");
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    invoke(widget, "setXmlValue", Q_ARG(QString, mixed ? QString() : dumpOf(field)));
}

void WysiwygPropertiesManager::bindColor(QObject *widget, TmsrlColor *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<TmsrlColor>(), &differed), &mixed);
    const bool show = first || differed;
    if (first) {
        connectByName(widget, "colorChanged(QColor)", "onCustomValueChanged2(QColor)");
        connectByName(widget, "colorChanged(int,QPalette::ColorRole,int)",
                      "onCustomValueChanged2(int,QPalette::ColorRole,int)");
    }
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    if (mixed) {
        invoke(widget, "enableDynamicColorManagement", Q_ARG(bool, false));
        invoke(widget, "setColor", Q_ARG(QColor, QColor()));
        return;
    }
    invoke(widget, "enableDynamicColorManagement", Q_ARG(bool, true));
    if (field->isDynamic()) {
        invoke(widget, "setDynamicColor", Q_ARG(int, field->paletteIndex()),
               Q_ARG(QPalette::ColorRole, QPalette::ColorRole(field->role())), Q_ARG(int, field->alphaPercent()));
        if (auto *w = qobject_cast<QWidget *>(widget))
            w->update();
    } else {
        invoke(widget, "setColor", Q_ARG(QColor, field->toQColor()));
    }
}

void WysiwygPropertiesManager::bindPlainColor(QObject *widget, QColor *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<QColor>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        connectByName(widget, "colorChanged(QColor)", "onCustomValueChanged(QColor)");
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    invoke(widget, "enableDynamicColorManagement", Q_ARG(bool, false));
    invoke(widget, "setColor", Q_ARG(QColor, mixed ? QColor() : *field));
}

void WysiwygPropertiesManager::bindPlainTextEdit(QPlainTextEdit *widget, QString *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<QString>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        m_connections.append(connect(widget, &QPlainTextEdit::textChanged, this,
                                     &WysiwygPropertiesManager::onPlainTextEditChanged));
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    widget->setPlainText(mixed ? QString() : *field);
}

void WysiwygPropertiesManager::bindRichTextEdit(QTextEdit *widget, QString *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<QString>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        m_connections.append(connect(widget, &QTextEdit::textChanged, this,
                                     &WysiwygPropertiesManager::onTextEditChanged));
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    if (mixed) {
        widget->setPlainText(QString());
    } else if (field->contains(richTextMarker) && HtmlNesting::withinBound(*field)) {
        widget->setHtml(*field);
        widget->setPlainText(widget->toPlainText());
    } else {
        // Plain text; or a rich text nested beyond what Qt's HTML reader
        // takes in reasonable time, shown as it is stored, tags included.
        widget->setPlainText(*field);
    }
}

void WysiwygPropertiesManager::bindLineEdit(QLineEdit *widget, QString *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<QString>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        m_connections.append(connect(widget, &QLineEdit::textChanged, this,
                                     &WysiwygPropertiesManager::onLineEditChanged));
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    widget->setText(mixed ? QString() : *field);
}

void WysiwygPropertiesManager::bindFontCombo(QFontComboBox *widget, QString *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<QString>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        m_connections.append(connect(widget, &QFontComboBox::currentFontChanged, this,
                                     &WysiwygPropertiesManager::onFontComboChanged));
    if (!show || mixed)
        return;
    const QSignalBlocker blocker(widget);
    widget->setCurrentFont(QFont(*field));
    // A family this system lacks is matched to one it has: the box names
    // the stored family instead, which stays unless the user picks another.
    if (widget->currentText() != *field && widget->isEditable())
        widget->setEditText(*field);
}

template <typename T>
bool WysiwygPropertiesManager::bindCombo(QComboBox *widget, T *field, void (WysiwygPropertiesManager::*onActivated)(int),
                                         bool *mixed)
{
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<T>(), &differed), mixed);
    if (first)
        m_connections.append(connect(widget, &QComboBox::activated, this, onActivated));
    return first || differed;
}

void WysiwygPropertiesManager::bindComboString(QComboBox *widget, QString *field)
{
    bool mixed;
    if (!bindCombo(widget, field, &WysiwygPropertiesManager::onComboActivatedString, &mixed))
        return;
    const QSignalBlocker blocker(widget);
    if (mixed) {
        widget->setCurrentIndex(-1);
    } else if (const int i = indexOfItemData(widget, *field); i >= 0) {
        widget->setCurrentIndex(i);
    }
}

void WysiwygPropertiesManager::bindFontFamilyCombo(QComboBox *widget, QString *field)
{
    // Marks the entry added for a family the list lacks: it goes again when
    // another family is shown, so the list offers only the family shown.
    constexpr int addedFamilyRole = Qt::UserRole + 1;
    bool mixed;
    if (!bindCombo(widget, field, &WysiwygPropertiesManager::onComboActivatedString, &mixed))
        return;
    const QSignalBlocker blocker(widget);
    for (int i = widget->count() - 1; i >= 0; --i) {
        if (widget->itemData(i, addedFamilyRole).toBool()
            && (mixed || widget->itemData(i, Qt::UserRole).toString() != *field))
            widget->removeItem(i);
    }
    int index = mixed || field->isEmpty() ? -1 : indexOfItemData(widget, *field);
    if (index < 0 && !mixed && !field->isEmpty()) {
        // Without it the box would go on showing whatever entry it showed,
        // the first family of the list for a new sheet.
        widget->insertItem(0, *field, *field);
        widget->setItemData(0, true, addedFamilyRole);
        index = 0;
    }
    widget->setCurrentIndex(index);
}

void WysiwygPropertiesManager::bindComboInt(QComboBox *widget, int *field)
{
    bool mixed;
    if (!bindCombo(widget, field, &WysiwygPropertiesManager::onComboActivated, &mixed))
        return;
    const QSignalBlocker blocker(widget);
    if (mixed) {
        widget->setCurrentIndex(-1);
    } else if (const int i = indexOfItemData(widget, *field); i >= 0) {
        widget->setCurrentIndex(i);
    }
}

void WysiwygPropertiesManager::bindCheckButton(QAbstractButton *widget, bool *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<bool>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        m_connections.append(connect(widget, &QAbstractButton::toggled, this,
                                     &WysiwygPropertiesManager::onCheckButtonStateChanged));
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    widget->setChecked(!mixed && *field);
}

void WysiwygPropertiesManager::bindGroupBox(QGroupBox *widget, bool *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<bool>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        m_connections.append(connect(widget, &QGroupBox::toggled, this,
                                     &WysiwygPropertiesManager::onCheckQGroupBoxStateChanged));
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    widget->setChecked(!mixed && *field);
}

void WysiwygPropertiesManager::bindCheckBox(QCheckBox *widget, bool *field)
{
    bool mixed;
    bool differed;
    const bool first = addBinding(widget, field, noting(std::equal_to<bool>(), &differed), &mixed);
    const bool show = first || differed;
    if (first)
        m_connections.append(connect(widget, &QCheckBox::stateChanged, this,
                                     &WysiwygPropertiesManager::onCheckStateChanged));
    if (!show)
        return;
    const QSignalBlocker blocker(widget);
    widget->setTristate(mixed);
    widget->setCheckState(mixed ? Qt::PartiallyChecked : (*field ? Qt::Checked : Qt::Unchecked));
}

void WysiwygPropertiesManager::addSingleSelectionWidget(QWidget *widget)
{
    if (!widget)
        return;
    if (m_singleSelectionWidgets.contains(widget)) {
        widget->setEnabled(false);
        return;
    }
    m_singleSelectionWidgets.insert(widget, true);
    widget->setEnabled(true);
}

void WysiwygPropertiesManager::addModule(WysiwygModuleGeneric *module)
{
    if (!module)
        return;
    m_modules.append(module);
    // Bindings point into the module's working copy: once the module is gone
    // no edit may reach them.
    m_connections.append(connect(module, &QObject::destroyed, this, &WysiwygPropertiesManager::onModuleDestroyed));
}

void WysiwygPropertiesManager::onModuleDestroyed()
{
    clear();
}

void WysiwygPropertiesManager::clear()
{
    const QList<QMetaObject::Connection> connections = std::exchange(m_connections, {});
    for (const QMetaObject::Connection &c : connections)
        disconnect(c);
    m_bindings.clear();
    m_modules.clear();
    m_singleSelectionWidgets.clear();
    emit cleared();
}

// --- Change slots ------------------------------------------------------------

void WysiwygPropertiesManager::onLineEditChanged(const QString &text)
{
    if (!qobject_cast<QLineEdit *>(sender()))
        return;
    writeAll(sender(), text);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onTextEditChanged()
{
    auto *edit = qobject_cast<QTextEdit *>(sender());
    if (!edit)
        return;
    writeAll(edit, edit->toPlainText());
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onPlainTextEditChanged()
{
    auto *edit = qobject_cast<QPlainTextEdit *>(sender());
    if (!edit)
        return;
    writeAll(edit, edit->toPlainText());
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onFontComboChanged(const QFont &font)
{
    if (!qobject_cast<QFontComboBox *>(sender()))
        return;
    writeAll(sender(), font.family());
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onComboActivatedString(int index)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    writeAll(combo, combo->itemData(index, Qt::UserRole).toString());
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onComboActivated(int index)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    writeAll(combo, combo->itemData(index, Qt::UserRole).toInt());
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onCheckButtonStateChanged(bool on)
{
    if (!qobject_cast<QAbstractButton *>(sender()))
        return;
    writeAll(sender(), on);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onCheckQGroupBoxStateChanged(bool on)
{
    if (!qobject_cast<QGroupBox *>(sender()))
        return;
    writeAll(sender(), on);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onCheckStateChanged(int state)
{
    if (!qobject_cast<QCheckBox *>(sender()) || state == Qt::PartiallyChecked)
        return;
    writeAll(sender(), state == Qt::Checked);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onCustomValueChanged(int value)
{
    // Reached by name: any object with the named signal may be bound.
    if (!sender())
        return;
    writeAll(sender(), value);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onCustomValueChanged(const QColor &color)
{
    // Reached by name: any object with the named signal may be bound.
    if (!sender())
        return;
    writeAll(sender(), color);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onCustomValueChanged2(const QColor &color)
{
    // Reached by name: any object with the named signal may be bound.
    if (!sender())
        return;
    for (TmsrlColor *field : fieldsOf<TmsrlColor>(sender()))
        field->setColor(color);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onCustomValueChanged2(int paletteIndex, QPalette::ColorRole role, int alphaPercent)
{
    // Reached by name: any object with the named signal may be bound.
    if (!sender())
        return;
    for (TmsrlColor *field : fieldsOf<TmsrlColor>(sender()))
        field->setDynamicColor(paletteIndex, int(role), alphaPercent);
    notifyPropertyChanged();
}

void WysiwygPropertiesManager::onXmlMappingValueChanged(const QString &xml)
{
    // Reached by name: any object with the named signal may be bound.
    if (!sender())
        return;
    for (XmlMapping *field : fieldsOf<XmlMapping>(sender()))
        field->fromXml(xml, QStringLiteral("dump"));
    notifyPropertyChanged();
}

// --- Applying ----------------------------------------------------------------

void WysiwygPropertiesManager::notifyPropertyChanged()
{
    QObject *source = sender();
    QList<WysiwygComponent *> propertyItems;
    QList<WysiwygDataState> states;
    // Built in step with the geometries, so that components whose geometry did
    // not change never shift the pairing of items and geometries.
    QList<WysiwygComponent *> geometryItems;
    QList<WysiwygGeometry> geometries;
    QString operation;

    const QList<WysiwygModuleGeneric *> modules = this->modules();
    for (WysiwygModuleGeneric *module : modules) {
        WysiwygComponentData *data = module->componentData();
        WysiwygComponentData *copy = module->workingCopy();
        WysiwygComponent *item = module->item();
        if (!data || !copy || !item)
            continue;
        const WysiwygGeometry &stored = data->geometry();
        WysiwygGeometry &edited = copy->geometry();
        if (stored == edited) {
            module->applyPropertyChange(source, data, copy);
            states.append(WysiwygDataState::of(*copy));
            propertyItems.append(item);
            continue;
        }
        if (stored.rot != edited.rot) {
            const int angle = edited.rot;
            edited.rot = stored.rot;
            edited.setRotation(angle);
            operation = QStringLiteral("rotation");
        } else if (stored.size != edited.size) {
            operation = QStringLiteral("resize");
        } else if (stored.pos != edited.pos) {
            operation = QStringLiteral("move");
        } else if (stored.kp_ratio != edited.kp_ratio) {
            operation = QStringLiteral("keep_ratio");
            const bool handled = module->applyPropertyChange(source, data, copy);
            if (!handled && edited.kp_ratio)
                edited.size_kp_ratio = edited.size;
        }
        geometries.append(edited);
        geometryItems.append(item);
    }

    if (m_scene) {
        if (!geometries.isEmpty()) {
            if (operation.isEmpty())
                operation = QStringLiteral("**geometry changed**");
            m_scene->pushGeometryChanged(geometryItems, operation, geometries, true);
        } else if (!propertyItems.isEmpty()) {
            m_scene->pushPropertiesChanged(propertyItems, states);
        }
    }
    emit propertiesChanged();
    // Listed again: a slot of propertiesChanged() may have changed the selection.
    const QList<WysiwygModuleGeneric *> remaining = this->modules();
    for (WysiwygModuleGeneric *module : remaining)
        module->repaintComponent();
}

#include "moc_WysiwygPropertiesManager.cpp"
