/*
 * Builds the progress dialog's widgets in code: two path rows, two progress bars, a grid of
 * counters and a button row, stacked from top to bottom in one vertical layout. The sample texts
 * and values set here stay visible until the code using the form replaces them. setupUi stores
 * each widget in the struct's pointers, so it has to run before any of them is used.
 */
#include "filecopy/dialogs/QtCopyDialogForm.h"

#include "filecopy/dialogs/CopyQuestionForms.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct CopyDialogTexts
{
    // Gives the struct a static tr() that looks texts up under "QtCopyDialog". With another
    // context name, translations stored under this one would no longer be found and the English
    // source texts would show.
    Q_DECLARE_TR_FUNCTIONS(QtCopyDialog)
};

} // namespace

void Ui_QtCopyDialog::setupUi(QDialog *dialog)
{
    // The dialog is the parent of each label, so Qt deletes the labels with it and the struct only
    // borrows the pointers.
    auto label = [dialog](const char *name, const QString &text) {
        auto *l = new QLabel(text, dialog);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto bar = [dialog](const char *name) {
        auto *b = new QProgressBar(dialog);
        b->setObjectName(QLatin1String(name));
        // The range is a percentage, so whoever drives the bars must scale byte counts to 0..100
        // before calling setValue.
        b->setRange(0, 100);
        b->setValue(24);
        return b;
    };
    dialog->setObjectName(QStringLiteral("QtCopyDialog"));
    dialog->resize(428, 147);
    dialog->setWindowTitle(CopyDialogTexts::tr("24% of 100MB (Copying...)"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto *paths = new QGridLayout;
    sourceLabel = label("sourceLabel", CopyDialogTexts::tr("Source"));
    // A fixed width for the captions leaves the extra width of a resized dialog to the path fields
    // in column 1.
    sourceLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    paths->addWidget(sourceLabel, 0, 0);
    sourceLineEdit = CopyQuestionForms::pathField(dialog, "sourceLineEdit");
    paths->addWidget(sourceLineEdit, 0, 1);
    destLabel = label("destLabel", CopyDialogTexts::tr("Destination"));
    destLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    paths->addWidget(destLabel, 1, 0);
    destLineEdit = CopyQuestionForms::pathField(dialog, "destLineEdit");
    paths->addWidget(destLineEdit, 1, 1);
    layout->addLayout(paths);

    currentProgressBar = bar("currentProgressBar");
    layout->addWidget(currentProgressBar);
    totalProgressBar = bar("totalProgressBar");
    layout->addWidget(totalProgressBar);

    auto *counters = new QGridLayout;
    completedLabel = label("completedLabel", CopyDialogTexts::tr("10 MB of 100 MB completed"));
    counters->addWidget(completedLabel, 0, 0);
    filesLabel = label("filesLabel", CopyDialogTexts::tr("2 / 5 files"));
    filesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counters->addWidget(filesLabel, 0, 1);
    remainingLabel = label("remainingLabel", CopyDialogTexts::tr("5 MB/s (00:00:15 remaining)"));
    counters->addWidget(remainingLabel, 1, 0);
    dirsLabel = label("dirsLabel", CopyDialogTexts::tr("0 / 1 dirs"));
    dirsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counters->addWidget(dirsLabel, 1, 1);
    layout->addLayout(counters);

    auto *row = new QHBoxLayout;
    // The stretch goes in before the buttons, so it takes up the free space on their left.
    row->addStretch();
    cancelButton = CopyQuestionForms::button(dialog, row, "cancelButton", CopyDialogTexts::tr("Cancel"));
    // Cancel starts disabled, so it does nothing until the code using the form enables it.
    cancelButton->setEnabled(false);
    closeButton = CopyQuestionForms::button(dialog, row, "closeButton", CopyDialogTexts::tr("Close"));
    layout->addLayout(row);
}
