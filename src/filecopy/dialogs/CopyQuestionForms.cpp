#include "filecopy/dialogs/CopyQuestionForms.h"

#include <QCoreApplication>
#include <QSpacerItem>

QLineEdit *CopyQuestionForms::pathField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return field;
}

QPushButton *CopyQuestionForms::button(QWidget *parent, QHBoxLayout *row, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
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
    auto tr = [](const char *s) { return QCoreApplication::translate("QtOverwriteDialog", s); };
    dialog->setObjectName(QStringLiteral("QtOverwriteDialog"));
    dialog->resize(305, 83);
    dialog->setWindowTitle(tr("Copy Warning"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *top = new QHBoxLayout;
    iconLabel = label(dialog, "iconLabel", QString());
    top->addWidget(iconLabel);
    auto *grid = new QGridLayout;
    grid->addWidget(label(dialog, "label", tr("Source")), 0, 0);
    sourceLineEdit = CopyQuestionForms::pathField(dialog, "sourceLineEdit");
    grid->addWidget(sourceLineEdit, 0, 1);
    sourceFileLabel = label(dialog, "sourceFileLabel", tr("[sourceFile]"));
    grid->addWidget(sourceFileLabel, 0, 2);
    grid->addWidget(label(dialog, "label_3", tr("Destination")), 1, 0);
    destLineEdit = CopyQuestionForms::pathField(dialog, "destLineEdit");
    grid->addWidget(destLineEdit, 1, 1);
    destinationFileLabel = label(dialog, "destinationFileLabel", tr("[destinationFile]"));
    grid->addWidget(destinationFileLabel, 1, 2);
    top->addLayout(grid);
    layout->addLayout(top);
    label_2 = label(dialog, "label_2", tr("Destination already exists."));
    label_2->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_2);
    auto *row = new QHBoxLayout;
    row->addStretch();
    skipButton = CopyQuestionForms::button(dialog, row, "skipButton", tr("Skip"));
    skipAllButton = CopyQuestionForms::button(dialog, row, "skipAllButton", tr("Skip All"));
    overwriteButton = CopyQuestionForms::button(dialog, row, "overwriteButton", tr("Overwrite"));
    overwriteAllButton = CopyQuestionForms::button(dialog, row, "overwriteAllButton", tr("Overwrite All"));
    cancelButton = CopyQuestionForms::button(dialog, row, "cancelButton", tr("Cancel"));
    row->addStretch();
    layout->addLayout(row);
}

void Ui_QtOtherDialog::setupUi(QDialog *dialog)
{
    auto tr = [](const char *s) { return QCoreApplication::translate("QtOtherDialog", s); };
    dialog->setObjectName(QStringLiteral("QtOtherDialog"));
    dialog->resize(267, 100);
    dialog->setWindowTitle(tr("File Already Exists"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *grid = new QGridLayout;
    iconLabel = label(dialog, "iconLabel", QString());
    grid->addWidget(iconLabel, 0, 0, 2, 1);
    grid->addWidget(label(dialog, "label", tr("Source")), 0, 1);
    sourceLineEdit = CopyQuestionForms::pathField(dialog, "sourceLineEdit");
    grid->addWidget(sourceLineEdit, 0, 2);
    grid->addWidget(label(dialog, "label_3", tr("Destination")), 1, 1);
    destLineEdit = CopyQuestionForms::pathField(dialog, "destLineEdit");
    grid->addWidget(destLineEdit, 1, 2);
    layout->addLayout(grid);
    messageLabel = label(dialog, "messageLabel", tr("Destination file already exists."));
    messageLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(messageLabel);
    auto *row = new QHBoxLayout;
    row->addStretch();
    retryButton = CopyQuestionForms::button(dialog, row, "retryButton", tr("Retry"));
    skipButton = CopyQuestionForms::button(dialog, row, "skipButton", tr("Skip"));
    skipAllButton = CopyQuestionForms::button(dialog, row, "skipAllButton", tr("Skip All"));
    cancelButton = CopyQuestionForms::button(dialog, row, "cancelButton", tr("Cancel"));
    row->addStretch();
    layout->addLayout(row);
}
