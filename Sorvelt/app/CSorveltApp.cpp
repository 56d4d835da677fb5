/*
 * Builds the application and takes it down again. InitInstance creates the document first, then
 * the main frame and the UI bound to it, and gives the UI back to the document. It then hands the
 * frame to a CKxStartup built from m_options. Paths opened through the UI are added to the
 * startup's recent list and shown again in the frame. Files chosen in the frame, or passed on by
 * the startup, all reach the document through OpenFile.
 */
#include "Sorvelt/app/CSorveltApp.h"

#include "Sorvelt/app/CMainFrame.h"
#include "Sorvelt/app/CSorveltUi.h"
#include "Sorvelt/document/CSorveltDoc.h"
#include "shared_ui/services/CKxStartup.h"
#include "shared_ui/services/CRecentFileList.h"
#include "shared_ui/services/ProgramIcon.h"


namespace sorvelt {

CSorveltApp::CSorveltApp()
    : CSorveltApp(Options{})
{}

CSorveltApp::CSorveltApp(Options options)
    : m_options(std::move(options))
{}

CSorveltApp::~CSorveltApp()
{
    // The window goes before the document it shows.
    m_frame.reset();
    m_ui.reset();
}

void CSorveltApp::OpenFile(const QString &path)
{
    m_doc->OpenDocument(path.toStdString());
}

void CSorveltApp::InitInstance(const QStringList &arguments)
{
    CKxStartup::SetupApplication(QStringLiteral("Sorvelt"), QStringLiteral("Sorvelt"));
    // The document is made first because the frame and the UI both keep a reference to it.
    m_doc = std::make_unique<CSorveltDoc>(nullptr, m_options.settingsProgram);
    m_frame = std::make_unique<CMainFrame>(*m_doc);
    m_frame->setWindowIcon(kxres::ProgramIcon(QStringLiteral("sorvelt")));
    m_ui = std::make_unique<CSorveltUi>(*m_doc, m_frame.get());
    m_doc->SetUi(m_ui.get());

    CStartupOptions startupOptions;
    startupOptions.appName = m_options.settingsProgram;
    startupOptions.title = QStringLiteral("Sorvelt");
    startupOptions.recentFileCount = 4;
    startupOptions.suiteCommandLine = false;
    startupOptions.trackUsage = m_options.trackUsage;
    startupOptions.showMainWindow = m_options.showMainWindow;
    m_startup = std::make_unique<CKxStartup>(startupOptions);

    m_ui->onRecentFile = [this](const std::string &path) {
        // RecentFiles may return null, and then the path is simply not recorded.
        if (CRecentFileList *recent = m_startup->RecentFiles()) {
            recent->Add(QString::fromStdString(path));
            m_frame->SetRecentFiles(recent->Files());
        }
    };
    m_frame->onOpenRecent = [this](const QString &path) { OpenFile(path); };
    // A file handed over by another start opens inside the commands' guard.
    m_startup->onOpenDocument = [this](const QString &path) {
        m_frame->Commands().Guard([this, &path] { OpenFile(path); });
    };
    // The document is started empty before the startup receives the frame and the command-line
    // arguments.
    m_doc->OnNewDocument();
    m_startup->InitInstance(m_frame.get(), arguments);
    if (CRecentFileList *recent = m_startup->RecentFiles())
        m_frame->SetRecentFiles(recent->Files());
}

} // namespace sorvelt
