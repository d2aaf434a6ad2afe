// The band engines that print a report's detail band: once per record, as often as the page and
// the band's print count allow, with static or dynamic height, stretching objects that continue on
// the next page, and left-to-right columns.  The band runs the generation loop every band shares
// and hands each step to its engine (bands/rp_band_engine.h); the engines add the detail rules.
//
// TrpDetailBandEngine: the records (BandsPerRecord prints of each, then the page engine's next
// record), the band's print position, and the end of a band that cannot fit: after more than three
// pages without a print the report fails ("Static height detail band cannot fit on page", or
// "Dynamic height detail band cannot fit on page" for a dynamic band that never prints anything,
// followed by what took the page's room: TrpEngine::CannotFitText).
// TrpVerticalBandEngine prints top to bottom; TrpHorizontalBandEngine fills the report's columns
// left to right, row by row, with the column header and footer of each column.
//
// The engine's own value in the detail band's page record is RecordPrints.  Lengths are
// thousandths of a millimetre.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_band_engine.h"

class TrpDetailBand;
class TrpEngine;

class TrpDetailBandEngine : public TrpBandEngine {
  PR_CLASS(TrpDetailBandEngine, TrpBandEngine)

 public:
  explicit TrpDetailBandEngine(TComponent* AOwner) : TrpBandEngine(AOwner) {}

  // Raises EDuvudiDuzoderError unless Value is a detail band.
  void SetBand(TrpCustomBand* Value) override;
  void Init() override;
  void Generate() override;
  // A band that is destroyed is forgotten.
  void Notify(TrpCommunicator* Sender, Byte Operation) override;

  void ApplyPrintPosition() override;
  void AfterLoop() override;
  void EndCycle() override;
  void AfterGenerate() override;
  void BeforeLoop() override;
  void BeforeGenerate() override;
  void BeforePrint() override;
  bool NeedsRecord() const override { return true; }

  TrpDetailBand* DetailBand() const;
  // Prints of the current record.
  Integer RecordPrints() const { return RecordValue(); }

 protected:
  // The report's page engine; nil when it is no TrpEngine.
  TrpEngine* PageEngine() const;
  // After the band's objects generated: a pass that printed part of the record tells the totals
  // (TrpEngine::RecordBandPrinted).
  void CountRecordOnPage();

 private:
  // The absolute page on which the band last printed or began to wait.
  Integer startPage_ = 0;
};

class TrpVerticalBandEngine : public TrpDetailBandEngine {
  PR_CLASS(TrpVerticalBandEngine, TrpDetailBandEngine)

 public:
  explicit TrpVerticalBandEngine(TComponent* AOwner) : TrpDetailBandEngine(AOwner) {}
};

class TrpHorizontalBandEngine : public TrpDetailBandEngine {
  PR_CLASS(TrpHorizontalBandEngine, TrpDetailBandEngine)

 public:
  explicit TrpHorizontalBandEngine(TComponent* AOwner) : TrpDetailBandEngine(AOwner) {}

  // A band printed below the row since the band last printed ends the row.
  void BeforeLoop() override;
  // The record's column: the next of the row, else the first of a new row.
  void BeforePrint() override;
  // The band's place in the row (below its column's header when the column starts), then the
  // fit and print rectangle of every band: a dynamic band stretches down the page.
  void ComputeSpace() override;
  void AfterGenerate() override;
  // Bands after the detail band print below the row.
  void AfterLoop() override;
  // The row grows to the bottom of its tallest band; the page's used space with it.
  void Advance() override;
  // The footers of the columns that have not ended: every column's at the page's end.
  void EndPage() override;

  // The left edge of column Column (0-based): the left margin plus Column column widths, or the
  // report's ColumnPositions line; a column without a line fails with message 43.
  Integer ColumnLeft(Integer Column);

 private:
  void PrintColumnHeader();
  void PrintColumnFooter();
  // Runs Print (which answers the band it generated, or nil) with print state Kind on and the
  // print position at the current column, then puts the position and the page's used space back.
  template <class Print>
  void PrintColumnBand(Word Kind, Print&& PrintBand);
  // Starts a row at Top in the first column.
  void StartRow(Integer Top);
  Integer savedLeft_ = 0;
  // The row being filled: its top, the bottom of its tallest band (bottom offset included), and
  // whether the next record may take its next column.
  Integer rowTop_ = 0;
  Integer rowBottom_ = 0;
  bool rowOpen_ = false;
};

// Registers the page engine and the band engines as the report core's engine classes at start-up
// and takes them back at exit.
extern const Unit rpEngineUnit;
