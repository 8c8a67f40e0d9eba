/*
 * Builds the widgets of the two question dialogs by hand: one for an existing destination, one for
 * other errors. Each setupUi() creates the widgets as children of the dialog, arranges them in
 * nested layouts and stores those needed later in the struct's pointers. The dialog owns and
 * deletes them, so the pointers are valid only after setupUi() and as long as the dialog lives.
 * Small helpers give path fields, buttons and labels the same behaviour and an object name in both
 * forms.
 */
#include "filecopy/dialogs/CopyQuestionForms.h"

#include <QCoreApplication>
#include <QSpacerItem>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct OverwriteTexts
{
    // Adds a static tr() with the named context to a plain struct. Translations are looked up by
    // that context, so changing the name would lose them.
    Q_DECLARE_TR_FUNCTIONS(QtOverwriteDialog)
};

struct OtherTexts
{
    Q_DECLARE_TR_FUNCTIONS(QtOtherDialog)
};

} // namespace

// The object name lets the field be found with findChild() or addressed by a style sheet.
QLineEdit *CopyQuestionForms::pathField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    // Neither Tab nor a click gives the field focus, so the keyboard stays with the buttons.
    field->setFocusPolicy(Qt::NoFocus);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return field;
}

QPushButton *CopyQuestionForms::button(QWidget *parent, QHBoxLayout *row, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then choose an answer
    // the user did not mean.
    b->setAutoDefault(false);
    // Appends to the row, so the order of the calls is the order on screen.
    row->addWidget(b);
    return b;
}

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

void Ui_QtOverwriteDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QtOverwriteDialog"));
    dialog->resize(305, 83);
    dialog->setWindowTitle(OverwriteTexts::tr("Copy Warning"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    // Created without a parent; addLayout() below hands it to the outer layout, as it does with
    // the grid and the button row.
    auto *top = new QHBoxLayout;
    iconLabel = label(dialog, "iconLabel", QString());
    top->addWidget(iconLabel);
    auto *grid = new QGridLayout;
    // Captions stand in column 0, paths in column 1 and the file labels in column 2. The captions
    // have no member because nothing changes them later; they can be reached by object name.
    grid->addWidget(label(dialog, "label", OverwriteTexts::tr("Source")), 0, 0);
    sourceLineEdit = CopyQuestionForms::pathField(dialog, "sourceLineEdit");
    grid->addWidget(sourceLineEdit, 0, 1);
    sourceFileLabel = label(dialog, "sourceFileLabel", OverwriteTexts::tr("[sourceFile]"));
    grid->addWidget(sourceFileLabel, 0, 2);
    grid->addWidget(label(dialog, "label_3", OverwriteTexts::tr("Destination")), 1, 0);
    destLineEdit = CopyQuestionForms::pathField(dialog, "destLineEdit");
    grid->addWidget(destLineEdit, 1, 1);
    destinationFileLabel = label(dialog, "destinationFileLabel", OverwriteTexts::tr("[destinationFile]"));
    grid->addWidget(destinationFileLabel, 1, 2);
    top->addLayout(grid);
    layout->addLayout(top);
    label_2 = label(dialog, "label_2", OverwriteTexts::tr("Destination already exists."));
    label_2->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_2);
    auto *row = new QHBoxLayout;
    // Equal stretches before and after the buttons keep them centred when the dialog grows.
    row->addStretch();
    // Tab order follows the order of creation, so it matches the order on screen.
    skipButton = CopyQuestionForms::button(dialog, row, "skipButton", OverwriteTexts::tr("Skip"));
    skipAllButton = CopyQuestionForms::button(dialog, row, "skipAllButton", OverwriteTexts::tr("Skip All"));
    overwriteButton = CopyQuestionForms::button(dialog, row, "overwriteButton", OverwriteTexts::tr("Overwrite"));
    overwriteAllButton = CopyQuestionForms::button(dialog, row, "overwriteAllButton", OverwriteTexts::tr("Overwrite All"));
    cancelButton = CopyQuestionForms::button(dialog, row, "cancelButton", OverwriteTexts::tr("Cancel"));
    row->addStretch();
    layout->addLayout(row);
}

void Ui_QtOtherDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QtOtherDialog"));
    dialog->resize(267, 100);
    dialog->setWindowTitle(OtherTexts::tr("File Already Exists"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *grid = new QGridLayout;
    iconLabel = label(dialog, "iconLabel", QString());
    // The icon spans both rows of column 0, which moves the captions to column 1 and the paths to
    // column 2.
    grid->addWidget(iconLabel, 0, 0, 2, 1);
    grid->addWidget(label(dialog, "label", OtherTexts::tr("Source")), 0, 1);
    sourceLineEdit = CopyQuestionForms::pathField(dialog, "sourceLineEdit");
    grid->addWidget(sourceLineEdit, 0, 2);
    grid->addWidget(label(dialog, "label_3", OtherTexts::tr("Destination")), 1, 1);
    destLineEdit = CopyQuestionForms::pathField(dialog, "destLineEdit");
    grid->addWidget(destLineEdit, 1, 2);
    layout->addLayout(grid);
    // A starting text only: QtCopyDialog passes a title and a message of its own to the dialog's
    // exec().
    messageLabel = label(dialog, "messageLabel", OtherTexts::tr("Destination file already exists."));
    messageLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(messageLabel);
    auto *row = new QHBoxLayout;
    row->addStretch();
    // Offers a retry where the other form has its two overwrite buttons.
    retryButton = CopyQuestionForms::button(dialog, row, "retryButton", OtherTexts::tr("Retry"));
    skipButton = CopyQuestionForms::button(dialog, row, "skipButton", OtherTexts::tr("Skip"));
    skipAllButton = CopyQuestionForms::button(dialog, row, "skipAllButton", OtherTexts::tr("Skip All"));
    cancelButton = CopyQuestionForms::button(dialog, row, "cancelButton", OtherTexts::tr("Cancel"));
    row->addStretch();
    layout->addLayout(row);
}
