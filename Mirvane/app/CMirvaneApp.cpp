/*
 * Starts Mirvane. InitInstance first creates the document, then the view and main frame that refer
 * to it, then the UI the document calls back into. It then hands start-up to CKxStartup with two
 * callbacks: one runs the file-selection command, the other runs the document on the files and CFC
 * from the command line. The destructor removes the frame before the document it shows.
 */
#include "Mirvane/app/CMirvaneApp.h"

#include "Mirvane/app/CMainFrame.h"
#include "Mirvane/app/CMirvaneUi.h"
#include "Mirvane/document/CMirvaneDoc.h"
#include "Mirvane/views/CMirvaneView.h"
#include "shared_ui/services/CKxStartup.h"
#include "shared_ui/services/CMyCommandInfo.h"
#include "shared_ui/services/ProgramIcon.h"


namespace mirvane {

// The default constructor uses default Options.
CMirvaneApp::CMirvaneApp()
    : CMirvaneApp(Options{})
{}

CMirvaneApp::CMirvaneApp(Options options)
    : m_options(std::move(options))
{}

CMirvaneApp::~CMirvaneApp()
{
    // The window goes before the document it shows.
    m_frame.reset();
}

void CMirvaneApp::InitInstance(const QStringList &arguments)
{
    CKxStartup::SetupApplication(QStringLiteral("Mirvane"), QStringLiteral("Mirvane"));
    m_doc = std::make_unique<CMirvaneDoc>(nullptr, m_options.settingsProgram);
    auto *view = new CMirvaneView(*m_doc);
    m_frame = std::make_unique<CMainFrame>(*m_doc, view);
    m_frame->setWindowIcon(kxres::ProgramIcon(QStringLiteral("mirvane")));
    // The UI reads the document's settings and has the main frame as its parent.
    m_ui = std::make_unique<CMirvaneUi>(m_doc->Settings(), m_frame.get());
    m_doc->SetUi(m_ui.get());

    CStartupOptions startupOptions;
    startupOptions.appName = QStringLiteral("Mirvane");
    startupOptions.title = QStringLiteral("Mirvane");
    startupOptions.trackUsage = m_options.trackUsage;
    startupOptions.showMainWindow = m_options.showMainWindow;
    m_startup = std::make_unique<CKxStartup>(startupOptions);
    // The callbacks capture raw pointers, so they must not run after the document or frame is
    // destroyed.
    CMirvaneDoc *doc = m_doc.get();
    CMainFrame *frame = m_frame.get();
    m_startup->onOpen = [frame] { frame->RunCommand(CMainFrame::ID_SELECT_FILES); };
    m_startup->onOpenFiles = [doc, frame](CMyCommandInfo &info) {
        frame->Guard([doc, &info] { doc->Run(info.m_fileNames, info.m_nCFC, 0.0, 0.0); });
    };
    m_startup->InitInstance(m_frame.get(), arguments);
}

} // namespace mirvane
