/*
 * Exposes the round-trip chart to assistive technology as a read-only table with one row per point
 * of the model's current run and four columns. The factory gives each chart a TChartTable, which
 * makes a TChartCell for a row and column on first request, registers it with QAccessible and
 * keeps its id in a hash keyed by row times four plus column. Cells hold no data: each question
 * goes through Rows and CellText to the model, so answers follow the model as it is at that
 * moment. After a model change, the table deletes cells whose rows no longer exist, and nothing
 * can be selected.
 */
#include "ui/RoundTripChartAccessible.h"

#include "runs/RunChartModel.h"
#include "ui/RoundTripChart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace {

// The column count must match kColumnTitles and the cases in CellText.
constexpr int kColumns = 4;

QString Tr(const char *text) { return QCoreApplication::translate("TRoundTripChart", text); }

// QT_TRANSLATE_NOOP only marks these titles for extraction; Tr translates them each time they are
// read, so the language in force at that time applies.
const char *const kColumnTitles[kColumns] = {
    QT_TRANSLATE_NOOP("TRoundTripChart", "Number"),
    QT_TRANSLATE_NOOP("TRoundTripChart", "Round-trip time"),
    QT_TRANSLATE_NOOP("TRoundTripChart", "Address"),
    QT_TRANSLATE_NOOP("TRoundTripChart", "Name"),
};

// Zero when the chart is gone (a cell's QPointer becomes null) or the model has no current run.
int Rows(const TRoundTripChart *chart) {
  const TChartRun *run = chart ? chart->Model().Current() : nullptr;
  return run ? int(run->Points.size()) : 0;
}

// Any row or column out of range gives empty text; a null chart falls in this case because Rows
// returns zero. In column 1, a point answered in 12.5 ms reads "12.5 ms" and an unanswered one
// reads "no answer".
QString CellText(const TRoundTripChart *chart, int row, int column) {
  if (row < 0 || row >= Rows(chart) || column < 0 || column >= kColumns)
    return {};
  const TChartPoint &point = chart->Model().Current()->Points[std::size_t(row)];
  switch (column) {
  case 0:
    return QString::number(point.Number);
  case 1:
    return point.Answered() ? Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "%1 ms")).arg(*point.RoundTripMs)
                            : Tr(QT_TRANSLATE_NOOP("TRoundTripChart", "no answer"));
  case 2:
    return point.Address;
  // Column 3: the name, or empty text when the point has none.
  default:
    return point.Name.value_or(QString());
  }
}

// One cell; it reads the chart afresh on every question, so a cell of a row
// the model no longer has is merely invalid.
class TChartCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
  TChartCell(TRoundTripChart *chart, int row, int column) : FChart(chart), FRow(row), FColumn(column) {}

  // Only the upper bound is checked, since cellAt never makes a cell with a negative row.
  bool isValid() const override { return FChart && FRow < Rows(FChart); }
  QObject *object() const override { return nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FChart.data()); }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return CellText(FChart, FRow, FColumn);
    if (t == QAccessible::Description)
      return Tr(kColumnTitles[FColumn]);
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  // A square one font line high, centred on the row's mark and mapped to screen coordinates; with
  // no mark, it centres on the widget's origin.
  QRect rect() const override {
    if (!isValid())
      return {};
    const auto centre = FChart->MarkCentre(FRow);
    const int size = FChart->fontMetrics().height();
    QRect box(0, 0, size, size);
    box.moveCenter(centre ? centre->toPoint() : QPoint());
    return QRect(FChart->mapToGlobal(box.topLeft()), box.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invalid = !isValid();
    return state;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return FColumn; }
  int rowIndex() const override { return FRow; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // The parent is the chart's own interface, which the factory makes a TChartTable.
  QAccessibleInterface *table() const override { return parent(); }

private:
  QPointer<TRoundTripChart> FChart;
  int FRow;
  int FColumn;
};

class TChartTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit TChartTable(TRoundTripChart *chart) : QAccessibleWidget(chart, QAccessible::Table) {}
  // Deletes every cell this table registered, so no cell outlives it.
  ~TChartTable() override {
    for (const QAccessible::Id id : std::as_const(FCells))
      QAccessible::deleteAccessibleInterface(id);
  }

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface)
      return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Children are cells in row-major order: with four columns, index 9 is row 2, column 1.
  int childCount() const override { return rowCount() * kColumns; }
  QAccessibleInterface *child(int index) const override {
    return index < 0 || index >= childCount() ? nullptr : cellAt(index / kColumns, index % kColumns);
  }
  // Searches only the cells made so far; a hash key equals the child index.
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (auto it = FCells.cbegin(); it != FCells.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child)
        return it.key();
    return -1;
  }

  QAccessibleInterface *caption() const override { return nullptr; }
  QAccessibleInterface *summary() const override { return nullptr; }
  // Cells are made once and cached, so the same row and column always give the same interface;
  // FCells is mutable because this method is const. Row 3, column 2 is key 14.
  QAccessibleInterface *cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
      return nullptr;
    const int index = row * kColumns + column;
    if (const auto found = FCells.constFind(index); found != FCells.cend())
      return QAccessible::accessibleInterface(found.value());
    auto *cell = new TChartCell(Chart(), row, column);
    FCells.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface *> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    return column >= 0 && column < kColumns ? Tr(kColumnTitles[column]) : QString();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return kColumns; }
  int rowCount() const override { return Rows(Chart()); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Cells of rows that are gone go with them; the others stay valid.
  void modelChange(QAccessibleTableModelChangeEvent *) override {
    for (auto it = FCells.begin(); it != FCells.end();) {
      if (it.key() / kColumns >= rowCount()) {
        QAccessible::deleteAccessibleInterface(it.value());
        it = FCells.erase(it);
      } else {
        ++it;
      }
    }
  }

private:
  TRoundTripChart *Chart() const { return static_cast<TRoundTripChart *>(widget()); }
  mutable QHash<int, QAccessible::Id> FCells;
};

// Returns null for every other class, so QAccessible falls back to its other factories or its
// defaults.
QAccessibleInterface *ChartInterface(const QString &className, QObject *object) {
  if (className == QLatin1String("TRoundTripChart") && object && object->isWidgetType())
    return new TChartTable(static_cast<TRoundTripChart *>(object));
  return nullptr;
}

} // namespace

// The static's initialiser runs only once, so the factory is never installed twice.
void ZdrInstallChartAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(ChartInterface);
    return true;
  }();
  (void)installed;
}
