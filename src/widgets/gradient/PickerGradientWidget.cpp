/*
 * Edits one gradient in place through m_current, which points either to the widget's own gradient
 * or to one supplied by bindValue(). A change of end points is read back from the editor into the
 * gradient, while a change of colour goes the other way, from the gradient into the editor. Both
 * paths end in report(), which emits the plain signal and then the XML text. The editor must be
 * given a gradient before onCheckChanged() runs, because that call copies the editor's state back
 * into m_current.
 */
#include "widgets/gradient/PickerGradientWidget.h"

#include "model/gradient/QvGradient.h"
#include "widgets/gradient/GradiantEditorWidget.h"
#include "widgets/pickers/PickerColorWidget.h"

#include <QBoxLayout>
#include <QCheckBox>

PickerGradientWidget::PickerGradientWidget(QWidget *parent) : QWidget(parent)
{
    m_checkBox = new QCheckBox(this);
    m_editor = new GradiantEditorWidget(this);
    m_color1 = new PickerColorWidget(this);
    m_color1->enableDynamicColorManagement(true);
    m_color1->setFixedSize(30, 30);
    m_color2 = new PickerColorWidget(this);
    m_color2->enableDynamicColorManagement(true);
    m_color2->setFixedSize(30, 30);

    m_rowLayout = new QHBoxLayout;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->addWidget(m_color1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_rowLayout->addWidget(m_editor, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_rowLayout->addWidget(m_color2, 0, Qt::AlignLeft | Qt::AlignVCenter);

    m_mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_mainLayout->setContentsMargins(3, 3, 3, 3);
    m_mainLayout->addWidget(m_checkBox, 0);
    m_mainLayout->addLayout(m_rowLayout, 255);

    // The fallback target, so m_current is usable before any binding. Only this object is deleted
    // by the destructor; a bound gradient stays with its owner and must outlive its use here.
    m_own = new QvGradient;
    m_current = m_own;

    connect(m_editor, &GradiantEditorWidget::changed, this, &PickerGradientWidget::onGradientChanged);
    connect(m_checkBox, &QCheckBox::clicked, this, &PickerGradientWidget::clicked);
    connect(m_checkBox, &QCheckBox::toggled, this, &PickerGradientWidget::toggled);
}

PickerGradientWidget::~PickerGradientWidget()
{
    delete m_own;
}

// A null picker or gradient keeps the one already in use. A picker passed in takes over the role
// of the first colour but is not added to the row here.
void PickerGradientWidget::bindValue(PickerColorWidget *color1Picker, QvGradient *gradient,
                                     QObject *receiver, PickerNotice notice)
{
    if (color1Picker)
        m_color1 = color1Picker;
    m_checkBox->setText(tr("Has gradient"));
    if (gradient)
        m_current = gradient;
    // The editor is a square of 65% of the shorter side, rounded down: a 200 by 90 widget gives
    // 58.
    const int s = int(0.65 * qMin(width(), height()));
    m_editor->setFixedSize(s, s);
    m_editor->setGradient(m_current);

    m_color1->bindDynamicColor(&m_current->col1, this, [this] { color1Changed(); });
    m_color1->setHasAlphaChoice(true);
    m_color2->bindDynamicColor(&m_current->col2, this, [this] { color1Changed(); });
    m_color2->setHasAlphaChoice(true);

    m_checkBox->setChecked(m_current->has_gradient);
    m_binding.watch(this, &PickerGradientWidget::toggled, &PickerGradientWidget::onCheckChanged);
    // Called directly as well, because toggled() is emitted only when the check state really
    // changes; the editor's visibility must be set in either case.
    onCheckChanged(m_current->has_gradient);
    m_binding.notify(this, receiver, std::move(notice));
    // Applies the remembered choice last, overriding the true given to both pickers above.
    setHasAlphaChoice(m_alphaChoice);
}

void PickerGradientWidget::setHasAlphaChoice(bool b)
{
    m_alphaChoice = b;
    if (m_color1)
        m_color1->setHasAlphaChoice(b);
    if (m_color2)
        m_color2->setHasAlphaChoice(b);
}

bool PickerGradientWidget::gradientChecked() const { return m_checkBox->isChecked(); }
QString PickerGradientWidget::text() const { return m_checkBox->text(); }
void PickerGradientWidget::setText(const QString &text) { m_checkBox->setText(text); }
void PickerGradientWidget::setChecked(bool checked) { m_checkBox->setChecked(checked); }

void PickerGradientWidget::insertWidget(QWidget *widget, int index)
{
    m_rowLayout->insertWidget(index, widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

QSize PickerGradientWidget::sizeHint() const
{
    return size();
}

QString PickerGradientWidget::xmlValue() const
{
    return m_current->toXml(QStringLiteral("dump"), true);
}

void PickerGradientWidget::setXmlValue(const QString &value)
{
    if (value.isEmpty())
        return;
    // Parsing into a copy leaves the gradient untouched when the text cannot be read; the controls
    // are then refreshed from the old values.
    QvGradient read = *m_current;
    if (read.fromXml(value, QStringLiteral("dump")))
        *m_current = read;
    m_color1->setColor(m_current->col1, false);
    m_color2->setColor(m_current->col2, false);
    // Must come before the check box is updated: onCheckChanged() reads the editor back and would
    // otherwise overwrite the new end points with the old ones.
    m_editor->setGradient(m_current);
    m_checkBox->setChecked(m_current->has_gradient);
    onCheckChanged(m_current->has_gradient);
}

void PickerGradientWidget::onCheckChanged(bool checked)
{
    m_editor->setVisible(checked);
    m_color2->setVisible(checked);
    m_current->has_gradient = checked;
    m_mainLayout->update();
    onGradientChanged();
}

void PickerGradientWidget::onGradientChanged()
{
    m_editor->getGradient(m_current);
    report();
}

// Serves both colour pickers. The end points have not moved, so only the editor's colours are
// refreshed.
void PickerGradientWidget::color1Changed()
{
    m_editor->setColors(m_current);
    report();
}

void PickerGradientWidget::report()
{
    emit changed();
    emit valueXmlChanged(xmlValue());
}

#include "moc_PickerGradientWidget.cpp"
