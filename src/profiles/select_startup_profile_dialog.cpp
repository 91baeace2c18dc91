#include "profiles/select_startup_profile_dialog.h"

#include "profiles/profile_controller.h"
#include "state/editor_state.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

const QString NoProfile = QStringLiteral("No Profile Selected");

} // namespace

SelectStartupProfile::SelectStartupProfile(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SelectStartupProfile"));
    setWindowTitle(QStringLiteral("Select Startup Profile"));
    Option1 = new QRadioButton(QStringLiteral("Don't use a profile on startup"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Select a profile..."), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText); // a path, shown as it is
    Label1->setFrameShape(QFrame::StyledPanel);
    Label1->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    Label1->setWordWrap(true);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addWidget(Label1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The file dialog opens when the button is released over Option2 (a
    // click, or the keyboard's equivalent).
    connect(Option2, &QRadioButton::clicked, this, &SelectStartupProfile::chooseProfile);
    connect(Command1, &QPushButton::clicked, this, &SelectStartupProfile::accept);

    m_whereItIs = ReadStartupProfile();
    const bool stored = !m_whereItIs.isEmpty();
    Label1->setText(stored ? m_whereItIs : NoProfile);
    (stored ? Option2 : Option1)->setChecked(true);
}

void SelectStartupProfile::chooseProfile()
{
    const FileDialogArgs args{QStringLiteral("Select Startup Profile..."),
                              QStringLiteral("profile1.vlf"), QStringLiteral("*.vlf"),
                              QStringLiteral("*.VLF V.L. Profiles"), QStringLiteral("Select")};
    for (;;) {
        ShowFileDialog(args, parentWidget() ? parentWidget() : this);
        const ProgramValues &shared = Shared();
        if (shared.ChosenPath.isEmpty() && shared.ChosenFile.isEmpty()) {
            Option1->setChecked(true);
            return;
        }
        const QString path = shared.ChosenPath + shared.ChosenFile;
        if (QFileInfo(path).isFile()) {
            m_whereItIs = path;
            Label1->setText(path);
            Option2->setChecked(true);
            return;
        }
        ShowPlainMessage(this, QMessageBox::Critical, QStringLiteral("Veltrano"),
                         QStringLiteral("File not found."));
    }
}

void SelectStartupProfile::accept()
{
    QString why;
    const QString line = Option2->isChecked() ? m_whereItIs : QString();
    if (!WriteStartupProfile(line, &why)) {
        ShowPlainMessage(this, QMessageBox::Warning, windowTitle(),
                         QStringLiteral("The start-up profile could not be saved to ") +
                             SettingsFilePath(SettingsFiles::StartupProfile) +
                             QStringLiteral(": ") + why);
    }
    QDialog::accept();
}

void SelectStartupProfile::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 0);
    QDialog::showEvent(event);
}
