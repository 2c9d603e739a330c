// What changed when the figures under a project changed by something other
// than the user's typing (the index file synchronised on open, a series
// imported or refreshed): the comparison of two states of the document, and
// its two tables as the window, the printed report and the companion show
// them. The old state is the project's own copy as saved, or the document
// before the step; nothing is stored for the comparison.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "installments/totals_compare.h"
#include "project/project_data.h"
#include "reports/report_connections.h"
#include "reports/report_data.h"

namespace pc::reports {

// The figures and corrections that differ between `before` and `after`,
// each computed with its own index table, project dates and method.
TTotalsComparison CompareDocuments(const project::TProjectData& before, const project::TProjectData& after);

// The project file at `projectPath` as saved (its own copy of the index
// table, without reading any index file) against the open document;
// nothing when the file cannot be read.
std::unique_ptr<TTotalsComparison> CompareWithSavedCopy(const std::string& projectPath,
                                                        const project::TProjectData& open);

// The open document against a copy of it that takes over the figures of
// the index file at `indexPath` as opening the project would (an index file
// that lacks a component of the project changes nothing); nothing when the
// file cannot be read.
std::unique_ptr<TTotalsComparison> CompareWithIndexFile(const project::TProjectData& open,
                                                        const std::string& indexPath);

inline bool NothingChanged(const TTotalsComparison& changes) {
  return changes.Figures.empty() && changes.Corrections.empty();
}

// One of the two tables as texts (Windows-1252).
struct TChangesTable {
  std::vector<std::string> Headers;
  std::vector<bool> RightAligned;
  std::vector<std::vector<std::string>> Rows;
  int ColumnCount() const { return static_cast<int>(Headers.size()); }
  int RowCount() const { return static_cast<int>(Rows.size()); }
};

// Bestanddeel, Maand, Oud, Nieuw, Verschil, Status: every changed month,
// by component and month. A figure reads "-" when the month has none; the
// status is the quality ("definitief"), or its change ("voorlopig ->
// definitief").
TChangesTable FigureChangesTable(const TTotalsComparison& changes);
// "definitief", "voorlopig", "doorgetrokken", "trend", "geen".
std::string QualityText(TFigureQuality quality);
// Termijnnaam, Einddatum, Bestanddeel, Oud, Nieuw, Verschil: every changed
// correction, by installment, each component and then the installment's
// total ("Totaal"), amounts as money ("\x80 1.234,56").
TChangesTable CorrectionChangesTable(const TTotalsComparison& changes);

// The printed page "Gewijzigde indexcijfers".
struct TChangesReportData {
  TReportHeader Header;
  TChangesTable Figures;
  TChangesTable Corrections;
};
TChangesReportData FeedChangesReport(const project::TProjectData& document, const TTotalsComparison& changes);

// ccChangesMain: PrjName, rapDate, www, Figures ("12 maanden"), Corrections (one row).
std::unique_ptr<TReportConnection> ChangesMainConnection(const TChangesReportData& data, TDateTime today);
// One of the tables: lastRow ("1" on the last row), c0..c{n-1}; a table
// without rows has one row "geen" in c0.
std::unique_ptr<TReportConnection> ChangesTableConnection(const TChangesTable& table);

}  // namespace pc::reports
