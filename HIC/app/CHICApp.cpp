/*
 * Builds the HIC program at start-up: settings, the document, its chart view, the main frame that
 * holds the view, the UI object and the start-up service that handles the command line and recent
 * files. The document's Updated signal drives two things: the view redraw and the frame's command
 * enabling. Opens requested by the start-up service run through the frame's Guard.
 */
#include "HIC/app/CHICApp.h"

#include "HIC/app/CHICUi.h"
#include "HIC/app/CMainFrame.h"
#include "HIC/document/CHICDoc.h"
#include "HIC/views/CHICView.h"
#include "platform/CSettings.h"
#include "platform/chart/surface/SurfaceChart.h"
#include "shared_ui/services/CKxStartup.h"
#include "shared_ui/services/CMyCommandInfo.h"
#include "shared_ui/services/ProgramIcon.h"


namespace hic {

CHICApp::CHICApp()
    : CHICApp(Options{})
{}

CHICApp::CHICApp(Options options)
    : m_options(std::move(options))
{}

CHICApp::~CHICApp()
{
    // The window goes before the document it shows.
    m_frame.reset();
}

void CHICApp::InitInstance(const QStringList &arguments)
{
    CKxStartup::SetupApplication(QStringLiteral("HIC"), QStringLiteral("HIC"));
    m_settings = std::make_unique<kxplatform::CSettings>(m_options.settingsProgram);
    m_doc = std::make_unique<CHICDoc>();
    // The view gets both chart factories, one for ordinary charts and one for surface charts. The
    // frame takes it as its central widget, so it is not held here.
    auto *view = new CHICView(*m_doc, kxchart::makeChart, kxchart::makeSurfaceChart);
    m_frame = std::make_unique<CMainFrame>(*m_doc, view);
    m_frame->setWindowIcon(kxres::ProgramIcon(QStringLiteral("hic")));
    m_ui = std::make_unique<CHICUi>(*m_settings, m_frame.get());
    m_doc->SetUi(m_ui.get());
    m_doc->SetSettings(m_settings.get());
    CMainFrame *frame = m_frame.get();
    // Each document update redraws the view and then re-evaluates which menu and toolbar commands
    // are enabled.
    QObject::connect(m_doc.get(), &CHICDoc::Updated, view, &CHICView::OnUpdate);
    QObject::connect(m_doc.get(), &CHICDoc::Updated, frame, &CMainFrame::UpdateCommands);

    CStartupOptions startup;
    startup.appName = QStringLiteral("HIC");
    startup.title = QStringLiteral("HIC");
    startup.recentFileCount = 4;
    startup.trackUsage = m_options.trackUsage;
    startup.showMainWindow = m_options.showMainWindow;
    m_startup = std::make_unique<CKxStartup>(startup);
    CHICDoc *doc = m_doc.get();
    m_startup->onOpen = [frame] { frame->Guard([frame] { frame->OnFileOpen(); }); };
    m_startup->onOpenFiles = [doc, frame](CMyCommandInfo &info) {
        // The start mode may ask for the surface intervals.
        frame->Guard([&] { doc->RunCommandLine(info.m_fileNames, info.m_fWindow, info.m_nMode); });
    };
    // Both callbacks are assigned before the start-up service is handed the arguments. The recent
    // list is read from it only afterwards.
    m_startup->InitInstance(m_frame.get(), arguments);
    m_frame->SetRecentFiles(m_startup->RecentFiles());
}

} // namespace hic
