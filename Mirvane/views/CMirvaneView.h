#pragma once

// The one view: the results table for the Summary, else the chart of the current
// plot kind. It carries the picture, clipboard, print, HTML and help commands.

#include "Mirvane/document/CMirvaneDoc.h"
#include "shared_ui/frame/CChartPane.h"

#include <functional>
#include <vector>

class QTableView;

namespace mirvane {

class CResultsModel;

class CMirvaneView : public kxres::CChartPane {
    Q_OBJECT
public:
    explicit CMirvaneView(CMirvaneDoc &doc, kxchart::ChartFactory factory = kxchart::makeChart,
                          QWidget *parent = nullptr);
    ~CMirvaneView() override;

    void OnUpdate(UpdateHint hint);

    // Commands.
    void OnCopy();
    void OnCopyData();
    void OnPrint();
    void OnSaveBitmap();
    void OnSavePdf();
    void OnSaveHtml();
    void OnHelp();

    QTableView *Table() const { return m_table; }
    // Column indexes in the table's display order.
    std::vector<int> ColumnOrder() const;

    // Replaceable for tests: the help page opener.
    std::function<bool(const QString &path)> openHelp;
    // Where the help page is looked for, first found wins: share/mirvane beside the
    // program's folder (of this program, or programDir), built or installed.
    static QStringList HelpPageCandidates();
    static QStringList HelpPageCandidates(const QString &programDir);
    QStringList helpPages = HelpPageCandidates();

signals:
    // Emitted after a run: the frame refills its plot-kind selector.
    void PlotKindsChanged(const std::vector<int> &kinds);
    void PlotKindsCleared();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FillChart(kxchart::Chart &chart);

    CMirvaneDoc &m_doc;
    QTableView *m_table = nullptr;
    CResultsModel *m_model = nullptr;
};

} // namespace mirvane
