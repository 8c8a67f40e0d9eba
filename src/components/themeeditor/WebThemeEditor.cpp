#include "components/themeeditor/WebThemeEditor.h"

#include "components/buttonstyle/ButtonProperties.h"
#include "core/painting/ImageTones.h"
#include "core/painting/Shadows.h"
#include "model/gradient/QvGradient.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/colors/Harmony.h"
#include "widgets/colors/HarmonyCircleWidget.h"
#include "widgets/pickers/PickerColorWidget.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StandardButtonText.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char *const labelStyle = "*{font-size:11px;font-weight:normal}";

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(followSystemFont(QLatin1String(labelStyle)));
    return l;
}

PickerColorWidget *themePicker(QWidget *parent, const char *name)
{
    auto *picker = new PickerColorWidget(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setFixedSize(21, 21);
    return picker;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(250);
    return box;
}

// The rules of the wheel, in the order the list shows them.
struct RuleItem
{
    const char *text;
    int rule;
};
const RuleItem ruleItems[] = { { QT_TRANSLATE_NOOP("WebThemeEditor", "No rule"), 0 }, { QT_TRANSLATE_NOOP("WebThemeEditor", "Analogous"), 1 }, { QT_TRANSLATE_NOOP("WebThemeEditor", "Monochromatic"), 2 }, { QT_TRANSLATE_NOOP("WebThemeEditor", "Triad"), 3 },
                               { QT_TRANSLATE_NOOP("WebThemeEditor", "Complementary"), 5 }, { QT_TRANSLATE_NOOP("WebThemeEditor", "Compound"), 6 }, { QT_TRANSLATE_NOOP("WebThemeEditor", "Shades"), 7 } };

// A slider set from the code runs its handler when the value changes, as a
// user's move would: the harmony steps rely on that.
void setSliderValue(QSlider *slider, int value)
{
    slider->setValue(value);
}

} // namespace

WebThemeEditor::WebThemeEditor(QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    m_mainColor = QColor(Qt::red);

    setWidgetFont(m_favourites, 11, false);
    connect(m_favourites, &QComboBox::currentIndexChanged, this, &WebThemeEditor::onChangePredefinedPalette);
    connect(m_wheel, &HarmonyCircleWidget::colorChanged, this, &WebThemeEditor::onColorHarmonyChanged);

    for (const RuleItem &item : ruleItems)
        m_ruleBox->addItem(tr(item.text), item.rule);
    connect(m_ruleBox, &QComboBox::currentIndexChanged, this, &WebThemeEditor::onRuleHarmonyChanged);

    connect(m_coefSlider, &QSlider::valueChanged, this, &WebThemeEditor::onCoefChanged);
    m_coefSlider->setRange(0, 100);
    m_coefficient = 1.0;
    m_lightness = 1.0;
    m_blackSlider->setValue(100);
    connect(m_blackSlider, &QSlider::valueChanged, this, &WebThemeEditor::onBlackChanged);

    m_palette.setDefaultColors();
    onRuleHarmonyChanged(0);

    for (int i = 0; i < 5; ++i) {
        m_swatchPickers[i]->setHasAlphaChoice(false);
        if (i == 2)
            m_swatchPickers[i]->bindColor(&m_swatches[i], this, [this] { onMainColorChanged(); });
        else
            m_swatchPickers[i]->bindColor(&m_swatches[i], this, [this] { onColorChanged(); });
    }
    updateHarmonyPickers();

    m_addButton = new StylizedButton(m_favouriteButtons);
    m_addButton->setPicture(QStringLiteral(":/normal_mac_icones/add.png"));
    m_addButton->setToolTip(tr("Add harmony"));
    connect(m_addButton, &StylizedButton::clicked, this, &WebThemeEditor::addCustomHarmony);
    m_removeButton = new StylizedButton(m_favouriteButtons);
    m_removeButton->setPicture(QStringLiteral(":/normal_mac_icones/minus.png"));
    m_removeButton->setToolTip(tr("Remove harmony"));
    connect(m_removeButton, &StylizedButton::clicked, this, &WebThemeEditor::onRemoveHarmony);
    m_favouriteButtons->setOrientation(Qt::Horizontal);
    m_favouriteButtons->addButton(m_addButton);
    m_favouriteButtons->addButton(m_removeButton);

    setWidgetFont(m_favouritesBox, 11, false);
    updatePredefinedPalettes();

    connect(findChild<QPushButton *>(QStringLiteral("bt_reset_ui_settings")), &QPushButton::clicked, this,
            &WebThemeEditor::resetGlobalUISettings);

    const QList<TmsrlColor *> members = themeMembers();
    for (int i = 0; i < 14; ++i)
        m_themePickers[i]->bindDynamicColor(members[i], this, [this] { updateGlobalUISettingsPreview(); });
}

QString WebThemeEditor::favouritesPath()
{
    return ApplicationSettings::dataFolder() + HarmonyBundle::fileName();
}

QList<TmsrlColor *> WebThemeEditor::themeMembers()
{
    GlobalUISettings &s = m_uiSettings;
    return { &s.color_0, &s.color_1, &s.color_2, &s.color_text, &s.color_button_text,
             &s.color_button_background_1, &s.color_close_button_text, &s.color_button_gloss,
             &s.color_close_button_background_1, &s.color_close_button_gloss, &s.tooltip_color_border,
             &s.tooltip_color_bg1, &s.tooltip_color_bg2, &s.tooltip_color_text };
}

// --- Form ---------------------------------------------------------------------

void WebThemeEditor::buildForm()
{
    setObjectName(QStringLiteral("WebThemeEditor"));
    setWindowTitle(tr("Theme Editor"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("twPages"));
    // A large font on a short screen makes the pages taller than the screen:
    // they scroll then, rather than push the buttons off it.
    m_pages->addTab(scrolledWhenShort(buildInterfacePage()), tr("Global User Interface Settings"));
    m_pages->addTab(scrolledWhenShort(buildHarmonyPage()), tr("Harmony"));
    m_pages->setCurrentIndex(0);
    layout->addWidget(m_pages);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QWidget *WebThemeEditor::buildInterfacePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("wGlobalUISettings"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label(page, "label_5",
                            tr("You can edit the colors used for the user interface.\nUse the 'reset' button to "
                               "restore default colors.")));

    // Each row: a label and its picker(s), in the members' numbering.
    struct Row
    {
        const char *label;
        const char *text;
        int member;
        const char *picker;
    };
    auto addGroup = [&](QGridLayout *grid, QGroupBox *box, std::initializer_list<Row> rows) {
        auto *form = new QFormLayout(box);
        for (const Row &row : rows) {
            QLabel *l = label(box, row.label, row.text ? tr(row.text) : QString());
            if (row.member <= 2)
                m_colorLabels[row.member] = l;
            m_themePickers[row.member] = themePicker(box, row.picker);
            if (row.member == 11) {
                auto *pair = new QHBoxLayout;
                pair->addWidget(m_themePickers[11]);
                m_themePickers[12] = themePicker(box, "ccpButtonTootip_bg2");
                pair->addWidget(m_themePickers[12]);
                pair->addStretch();
                form->addRow(l, pair);
            } else {
                form->addRow(l, m_themePickers[row.member]);
            }
        }
        Q_UNUSED(grid);
    };
    auto *grid = new QGridLayout;
    QGroupBox *colors = group(page, "groupBox_2", tr("Colors"));
    addGroup(grid, colors, { { "label_color0", nullptr, 0, "ccpColor0" }, { "label_color1", nullptr, 1, "ccpColor1" },
                             { "label_color2", nullptr, 2, "ccpColor2" }, { "label_color3", QT_TRANSLATE_NOOP("WebThemeEditor", "Text"), 3, "ccpColorText" } });
    QGroupBox *buttons = group(page, "groupBox_3", tr("Buttons colors"));
    addGroup(grid, buttons, { { "label_7", QT_TRANSLATE_NOOP("WebThemeEditor", "Text"), 4, "ccpButtonTextColor" },
                              { "label_8", QT_TRANSLATE_NOOP("WebThemeEditor", "Background"), 5, "ccpButtonBackgroundColor" },
                              { "label_14", QT_TRANSLATE_NOOP("WebThemeEditor", "Gloss color"), 7, "ccpButtonGlossColor" } });
    QGroupBox *close = group(page, "groupBox_4", tr("Close buttons colors"));
    addGroup(grid, close, { { "label_9", QT_TRANSLATE_NOOP("WebThemeEditor", "Text"), 6, "ccpCloseButtonTextColor" },
                            { "label_13", QT_TRANSLATE_NOOP("WebThemeEditor", "Background"), 8, "ccpCloseButtonBackgroundColor" },
                            { "label_12", QT_TRANSLATE_NOOP("WebThemeEditor", "Gloss color"), 9, "ccpCloseButtonGlossColor" } });
    QGroupBox *tooltip = group(page, "groupBox_5", tr("Tooltip"));
    addGroup(grid, tooltip, { { "label_10", QT_TRANSLATE_NOOP("WebThemeEditor", "Border"), 10, "ccpButtonTootip_border" },
                              { "label_11", QT_TRANSLATE_NOOP("WebThemeEditor", "Background"), 11, "ccpButtonTootip_bg1" },
                              { "label_15", QT_TRANSLATE_NOOP("WebThemeEditor", "Text"), 13, "ccpButtonTootip_text" } });
    grid->addWidget(colors, 0, 0);
    grid->addWidget(buttons, 0, 1);
    grid->addWidget(close, 1, 0);
    grid->addWidget(tooltip, 1, 1);
    layout->addLayout(grid);

    auto *reset = new QPushButton(tr("Reset default settings"), page);
    reset->setObjectName(QStringLiteral("bt_reset_ui_settings"));
    // At most 25 pixels high, unless the user's font needs more.
    reset->setMaximumHeight(std::max(25, reset->minimumSizeHint().height()));
    layout->addWidget(reset, 0, Qt::AlignLeft);

    auto *previewBox = new QGroupBox(tr("Settings preview"), page);
    previewBox->setObjectName(QStringLiteral("groupBox"));
    auto *previewLayout = new QVBoxLayout(previewBox);
    m_preview = new QLabel(previewBox);
    m_preview->setObjectName(QStringLiteral("label_ui_settings_preview"));
    m_preview->setMinimumHeight(130);
    previewLayout->addWidget(m_preview);
    layout->addWidget(previewBox);
    return page;
}

QWidget *WebThemeEditor::buildHarmonyPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("wHarmony"));
    auto *layout = new QVBoxLayout(page);
    const QString intro = tr("You can generate une color harmony by choosing a rule and a reference color.");
    QLabel *introLabel = label(page, "label", intro);
    introLabel->setWordWrap(true);
    layout->addWidget(introLabel);

    auto *swatches = new QHBoxLayout;
    const char *names[] = { "bt_color0", "bt_color1", "bt_color2", "bt_color3", "bt_color4" };
    for (int i = 0; i < 5; ++i) {
        m_swatchPickers[i] = new PickerColorWidget(page);
        m_swatchPickers[i]->setObjectName(QLatin1String(names[i]));
        m_swatchPickers[i]->setMinimumSize(i == 2 ? QSize(60, 60) : QSize(50, 50));
        if (i == 2) {
            auto *reference = new QVBoxLayout;
            QLabel *title = label(page, "label_3", tr("Reference"));
            title->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold;}")));
            reference->addWidget(title, 0, Qt::AlignHCenter);
            reference->addWidget(m_swatchPickers[i], 0, Qt::AlignHCenter);
            swatches->addLayout(reference);
        } else {
            swatches->addWidget(m_swatchPickers[i], 0, Qt::AlignBottom);
        }
    }
    layout->addLayout(swatches);

    auto *creation = new QGroupBox(page);
    creation->setObjectName(QStringLiteral("gb_harmony_creation"));
    auto *creationLayout = new QGridLayout(creation);
    QLabel *again = label(creation, "label_2", intro);
    again->setWordWrap(true);
    creationLayout->addWidget(again, 0, 0, 1, 2);
    m_ruleBox = new QComboBox(creation);
    m_ruleBox->setObjectName(QStringLiteral("cb_rule_harmony"));
    m_ruleBox->setMaximumWidth(200);
    creationLayout->addWidget(m_ruleBox, 1, 0);
    m_wheel = new HarmonyCircleWidget(creation);
    m_wheel->setObjectName(QStringLiteral("widget_circle_harmony"));
    m_wheel->setMinimumSize(160, 160);
    creationLayout->addWidget(m_wheel, 1, 1, 5, 1);
    m_coefLabel = label(creation, "label_coef", tr("Harmony settings"));
    creationLayout->addWidget(m_coefLabel, 2, 0);
    m_coefSlider = new QSlider(Qt::Horizontal, creation);
    m_coefSlider->setObjectName(QStringLiteral("slider_coef"));
    m_coefSlider->setMaximumWidth(200);
    m_coefSlider->setValue(99);
    creationLayout->addWidget(m_coefSlider, 3, 0);
    m_blackLabel = label(creation, "label_black_coef", tr("Black settings"));
    creationLayout->addWidget(m_blackLabel, 4, 0);
    m_blackSlider = new QSlider(Qt::Horizontal, creation);
    m_blackSlider->setObjectName(QStringLiteral("slider_black"));
    m_blackSlider->setMaximumWidth(200);
    m_blackSlider->setRange(5, 100);
    creationLayout->addWidget(m_blackSlider, 5, 0);
    layout->addWidget(creation);

    m_favouritesBox = new QGroupBox(tr("Harmony favorites"), page);
    m_favouritesBox->setObjectName(QStringLiteral("groupBox_favorite"));
    m_favouritesBox->setMinimumHeight(50);
    auto *favouritesLayout = new QHBoxLayout(m_favouritesBox);
    QLabel *hint = label(m_favouritesBox, "label_4", tr("You can save your favorite harmonies"));
    hint->setWordWrap(true);
    favouritesLayout->addWidget(hint);
    m_favourites = new QComboBox(m_favouritesBox);
    m_favourites->setObjectName(QStringLiteral("cb_predefined_palettes"));
    m_favourites->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    favouritesLayout->addWidget(m_favourites);
    m_favouriteButtons = new StylizedGroupButton(m_favouritesBox, Qt::Horizontal);
    m_favouriteButtons->setObjectName(QStringLiteral("grp_button_harmony"));
    favouritesLayout->addWidget(m_favouriteButtons, 0, Qt::AlignVCenter);
    layout->addWidget(m_favouritesBox);
    return page;
}

// --- Harmony ------------------------------------------------------------------

QList<QColor> WebThemeEditor::wheelColors() const
{
    QList<QColor> colors = m_palette.colors();
    if (colors.size() > 2)
        colors.removeAt(2);
    return colors;
}

void WebThemeEditor::applyLightness()
{
    const QColor cmyk = m_mainColor.toCmyk();
    m_mainColor.setCmykF(cmyk.cyanF(), cmyk.magentaF(), cmyk.yellowF(), 1.0 - m_lightness, 1.0);
}

void WebThemeEditor::updateHarmony()
{
    m_wheel->setHarmonyColors({});
    if (m_rule != 0) {
        m_palette = computeHarmony(m_rule, m_mainColor, m_coefficient);
        updateHarmonyPickers();
        m_wheel->setHarmonyColors(wheelColors());
    }
    m_wheel->setDarkness(1.0 - m_lightness);
    m_wheel->update();
}

void WebThemeEditor::setRule(int rule)
{
    m_rule = rule;
    m_blackLabel->setVisible(rule != 0);
    m_blackSlider->setVisible(rule != 0);
    m_coefLabel->setVisible(rule == 1);
    m_coefSlider->setVisible(rule == 1);
    setSliderValue(m_coefSlider, rule == 1 ? 25 : 100);
    const int index = m_ruleBox->findData(rule);
    if (index >= 0)
        m_ruleBox->setCurrentIndex(index);
    updateHarmony();
}

void WebThemeEditor::updateHarmonyPickers()
{
    for (int i = 0; i < 5; ++i) {
        const QColor color = m_palette.color(i);
        m_swatches[i] = color.isValid() ? color : QColor(Qt::black);
        if (!m_swatchPickers[i])
            continue;
        const QSignalBlocker blocker(m_swatchPickers[i]);
        m_swatchPickers[i]->setColor(m_swatches[i], true);
    }
}

void WebThemeEditor::onRuleHarmonyChanged(int index)
{
    const QVariant data = index >= 0 && index < m_ruleBox->count() ? m_ruleBox->itemData(index) : QVariant();
    const int rule = data.isValid() ? data.toInt() : 0;
    m_wheel->setEnabled(rule != 0);
    setRule(rule);
    updateHarmony();
    updateHarmonyPickers();
}

void WebThemeEditor::onCoefChanged(int n)
{
    m_coefficient = n / 100.0;
    updateHarmony();
}

void WebThemeEditor::onBlackChanged(int n)
{
    m_lightness = n / 100.0;
    applyLightness();
    updateHarmony();
}

void WebThemeEditor::onColorHarmonyChanged(QColor color)
{
    m_mainColor = color;
    applyLightness();
    updateHarmony();
}

void WebThemeEditor::onColorChanged()
{
    for (int i = 0; i < 5; ++i)
        m_palette.setColor(i, m_swatches[i]);
    setRule(0);
}

void WebThemeEditor::onMainColorChanged()
{
    m_palette.setColor(2, m_swatches[2]);
    if (m_rule != 0) {
        m_mainColor = m_swatches[2];
        m_lightness = 1.0 - m_mainColor.toCmyk().blackF();
        setSliderValue(m_blackSlider, int(m_lightness * 100));
        m_wheel->setColor(m_mainColor);
    }
    updateHarmony();
}

void WebThemeEditor::setHarmony(const ColorHarmony &harmony)
{
    setRule(harmony.rule);
    m_mainColor = harmony.mainColor;
    m_palette = harmony.palette;
    m_lightness = m_mainColor.isValid() ? 1.0 - m_mainColor.toCmyk().blackF() : 1.0;
    setSliderValue(m_blackSlider, int(m_lightness * 100));
    m_wheel->setColor(m_mainColor);
    m_wheel->setHarmonyColors({});
    if (m_rule != 0) {
        m_wheel->setHarmonyColors(wheelColors());
        updateHarmonyPickers();
    }
    m_wheel->update();
}

ColorHarmony WebThemeEditor::harmony() const
{
    ColorHarmony harmony;
    harmony.mainColor = m_mainColor;
    harmony.palette = m_palette;
    harmony.rule = m_rule;
    return harmony;
}

// --- Favourites ---------------------------------------------------------------

void WebThemeEditor::onChangePredefinedPalette(int n)
{
    if (n < 0)
        return;
    const QString text = m_favourites->itemData(n).toString();
    if (text.isEmpty())
        return;
    // A favourite that cannot be read gives a harmony of defaults.
    ColorHarmony harmony;
    if (!harmony.fromXml(text, QStringLiteral("dump")))
        harmony = ColorHarmony();
    setHarmony(harmony);
}

void WebThemeEditor::addCustomHarmony()
{
    HarmonyBundle bundle;
    bundle.load(favouritesPath());
    bundle.addHarmony(harmony());
    bundle.save(favouritesPath());
    updatePredefinedPalettes();
}

void WebThemeEditor::onRemoveHarmony()
{
    const int index = m_favourites->currentIndex();
    if (index < 1)
        return;
    HarmonyBundle bundle;
    bundle.load(favouritesPath());
    bundle.removeHarmony(index - 1);
    bundle.save(favouritesPath());
    updatePredefinedPalettes();
}

void WebThemeEditor::updatePredefinedPalettes()
{
    HarmonyBundle bundle;
    bundle.load(favouritesPath());
    const QList<ColorHarmony> favourites = bundle.harmonies();
    m_favourites->setVisible(!favourites.isEmpty());

    const QSignalBlocker blocker(m_favourites);
    m_favourites->clear();
    m_favourites->addItem(tr("Choose Harmony..."), QString());
    m_favourites->setCurrentIndex(0);
    for (const ColorHarmony &favourite : favourites) {
        const QList<QColor> colors = favourite.palette.colors();
        const int n = int(colors.size());
        const QSize size(20 * n + 4, 20);
        m_favourites->setIconSize(size);
        QPixmap picture(size);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        for (int k = 0; k < n; ++k)
            painter.fillRect(QRect(2 + 20 * k, 2, 20, 16), colors[k]);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(2, 2, 20 * n, 16));
        painter.end();
        ColorHarmony copy = favourite;
        m_favourites->addItem(QIcon(picture), favourite.name, copy.toXml(QStringLiteral("dump")));
    }
    m_removeButton->setEnabled(!favourites.isEmpty());
}

// --- Interface colours ----------------------------------------------------------

void WebThemeEditor::setGlobalUISettings(const GlobalUISettings &settings)
{
    m_uiSettings = settings;
    updateColorControlPickerWidgets();
}

void WebThemeEditor::resetGlobalUISettings()
{
    setGlobalUISettings(GlobalUISettings());
}

void WebThemeEditor::updateColorControlPickerWidgets()
{
    const QList<TmsrlColor *> members = themeMembers();
    for (int i = 0; i < 14; ++i)
        m_themePickers[i]->setColor(*members[i], false);
    updateGlobalUISettingsPreview();
}

void WebThemeEditor::updateGlobalUISettingsPreview()
{
    QImage image(300, 150, QImage::Format_ARGB32);
    image.fill(Qt::white);
    setImageOpacity(image, 0);
    const GlobalUISettings &s = m_uiSettings;
    // The preview shows the theme as edited, not the site's stored one.
    const ColorPalette &edited = m_palette;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The window: a framed box whose fill turns from member 1 to member 2 in
    // its top third.
    const QRect window(QPoint(10, 10), QPoint(259, 109));
    painter.setPen(QPen(s.color_0.toQColor(edited), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QvGradient fill;
    fill.has_gradient = true;
    fill.pt1 = QPointF(0, 0);
    fill.pt2 = QPointF(0, 30);
    fill.col1 = s.color_1;
    fill.col2 = s.color_2;
    fill.paint(painter, window, 100, 5, edited);

    // Three buttons of the site's dialogs, each over its shadow.
    auto drawButton = [&](const QString &text, const TmsrlColor &font, const TmsrlColor &bg,
                          const TmsrlColor &gloss, const QPoint &at) {
        ButtonProperties button;
        button.textStyle().setSize(10);
        button.textStyle().setBold(true);
        ButtonStateStyle &normal = button.state(0);
        normal.fontColor() = font;
        normal.background().color() = bg;
        normal.glowColor() = gloss;
        const QRect rect(at, QSize(80, 20));
        const QImage picture = button.stateImage(0, rect.size(), text, QImage(), QImage(), edited);
        QImage shadow;
        const QRect shadowRect = placeShadow(rect, picture, shadow, 0);
        painter.drawImage(shadowRect, shadow);
        painter.drawImage(rect.topLeft(), picture);
    };
    const QString close = QStringLiteral("X-") + standardButtonText("Close");
    drawButton(close, s.color_close_button_text, s.color_close_button_background_1, s.color_close_button_gloss,
               QPoint(window.right() - 80 - 5, window.top() + 5));
    const int okLeft = window.left() + (window.right() - window.left() - 2 * 80 - 4) / 2;
    const int buttonsTop = window.bottom() - 20 - 5;
    drawButton(standardButtonText("OK"), s.color_button_text,
               s.color_button_background_1, s.color_button_gloss, QPoint(okLeft, buttonsTop));
    drawButton(standardButtonText("Cancel"), s.color_button_text,
               s.color_button_background_1, s.color_button_gloss, QPoint(okLeft + 80 + 5, buttonsTop));
    painter.end();

    m_preview->clear();
    m_preview->setPixmap(QPixmap::fromImage(image));
    for (int i = 0; i < 3; ++i)
        m_colorLabels[i]->setText(tr("Color") + QStringLiteral(" %1").arg(i + 1));
}

#include "moc_WebThemeEditor.cpp"
