// TrpScreenDevice: the preview's device ("Screen").  The publisher hands it the pages its request
// asks for; it keeps a copy of the page on display and draws it, scaled to the zoom, into an
// off-screen bitmap (the page image) from which a viewer paints.
//
// Lengths of pages and draw commands are thousandths of a millimetre; the device turns them into
// whole screen pixels at 100 %, then multiplies by the zoom scale and rounds (halves to
// even).  The page lies inside a margin of the viewer's colour: PageOffsetX and PageOffsetY place
// its top-left corner in the image, ScaleX and ScaleY are its size at the zoom over its size at
// 100 %.
//
// Commands that draw themselves (bar codes, rich text) recognise the device by class and draw on
// Canvas(): CalcDrawRect gives their rectangle in image pixels (stored in the command, read back
// with GetDrawRect) and DrawBorder draws their border around it at the zoom.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/gdi/objects/geometry.h"
#include "report/core/types/rp_types.h"
#include "report/output/draw_commands/rp_raster_device.h"

class TBitmap;
class TCanvas;
class TGraphic;
class TrpDrawImage;
class TrpDrawLine;
class TrpDrawShape;
class TrpDrawText;
class TrpScreenView;

// The communicator events a screen device sends before and after it draws a page.
inline constexpr Integer kEventBeforeDrawPage = 92;
inline constexpr Integer kEventAfterDrawPage = 93;

class TrpScreenDevice : public TrpRasterDevice {
  PR_CLASS(TrpScreenDevice, TrpRasterDevice)

 public:
  // The owner becomes the device's view when it is a TrpScreenView (the image then takes its
  // page area's size).
  explicit TrpScreenDevice(TComponent* AOwner);
  ~TrpScreenDevice() override;

  static std::string DeviceTypeName() { return "Screen"; }
  std::string DeviceName() const override { return DeviceTypeName(); }
  // Pages that are not final are shown too.
  bool RequiresFinalPages() const override { return false; }
  void StartJob() override;
  void EndJob() override;
  void CancelJob() override;
  // Only while StatusEnabled and for a changed text; the viewer hears of it.
  void SetStatus(const std::string& Value) override;
  // Asks for the first page again; an enabled view shows an empty page meanwhile.
  void ResetPageRequest() override;
  void ReceivePage(TrpPage* Page) override;
  // The publisher going away makes the view forget its report.
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  // The view's report found no data (87): the page on display is drawn again.
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  // Texts, shapes, lines and pictures; any other kind is not drawn (False).
  bool Draw(TrpDrawCommand* DrawCommand) override;
  // A look-ahead value that arrived later: True without drawing while there is no page image.
  bool Redraw(TrpDrawCommand* DrawCommand) override;

  virtual bool DrawShape(TrpDrawShape* DrawShape);
  virtual bool DrawLine(TrpDrawLine* DrawLine);
  virtual bool DrawImage(TrpDrawImage* DrawImage);
  virtual void DrawGraphic(TrpDrawImage* DrawImage, TGraphic* Graphic);
  // A text's lines in its rectangle (or the text turned by its Angle), its font at the zoom.
  virtual bool DrawText(TrpDrawText* DrawText);

  // The command's rectangle in image pixels, stored in the command.
  void CalcDrawRect(TrpDrawCommand* DrawCommand);
  // The command's border around Rect (image pixels), its weight at the zoom, at least a pixel.
  void DrawBorder(TrpDrawCommand* DrawCommand, const TRect& Rect);

  // The page image made anew at the zoom, the page drawn on it; nothing for a page without size.
  void DisplayPage();
  // The zoom the viewer's setting asks for (100 without a viewer).
  Integer CalcZoomPercentage();
  // The page's size in pixels at the zoom and the image's size around it.
  void CalcPageSize();
  void CreatePageImage();
  // The first clickable command whose rectangle holds (X, Y), edges included; nil when none.
  TrpDrawCommand* FindClickableCommand(Integer X, Integer Y) const;

  // Page navigation; nothing while a job runs or when the page asked for is on display.
  void FirstPage();
  void LastPage();
  void GotoPage(Integer PageNo);
  // Cancels the view's report.
  void CancelReport();
  // An empty page of the view's report's paper, drawn at once (with a view).
  void ClearPage();

  TrpPage* GetPage() const { return page_.get(); }
  Integer GetAbsolutePageNo() const;
  TBitmap* PageImage() const { return pageImage_.get(); }
  // The page image's canvas: all drawing goes here.
  TCanvas* Canvas() const;
  TrpScreenView* View() const { return view_; }
  Integer CalculatedZoom() const { return calculatedZoom_; }
  Integer PageOffsetX() const { return pageOffsetX_; }
  Integer PageOffsetY() const { return pageOffsetY_; }
  Integer PageWidthPixels() const { return pageWidthPixels_; }
  Integer PageHeightPixels() const { return pageHeightPixels_; }
  double ScaleX() const { return scaleX_; }
  double ScaleY() const { return scaleY_; }
  bool StatusEnabled() const { return statusEnabled_; }
  void SetStatusEnabled(bool Value) { statusEnabled_ = Value; }

  // Fired at the end of every DisplayPage.
  TNotifyEvent OnPageDrawn;

 private:
  void RequestFirstPage();
  bool RedrawOpaque(TrpDrawCommand* DrawCommand);
  void RequestPagesFrom(TrpPageSettingType Setting);
  void ShowPageStatus(const TrpPage* Page);
  void ShowCalculationStatus(const TrpPage* Page);
  void SetTextFont(TrpDrawText* DrawText);
  void DrawPlainText(TrpDrawText* DrawText);
  void DrawRotatedText(TrpDrawText* DrawText);
  // Lengths of the page at 100 %: whole screen pixels.
  static Integer ScreenX(Integer Value);
  static Integer ScreenY(Integer Value);

  Integer calculatedZoom_ = 100;
  std::unique_ptr<TrpPage, TObjectDeleter> page_;
  std::unique_ptr<TBitmap> pageImage_;
  Integer pageOffsetX_ = 0;
  Integer pageOffsetY_ = 0;
  Integer pageHeightPixels_ = 0;
  Integer pageWidthPixels_ = 0;
  double scaleX_ = 1;
  double scaleY_ = 1;
  bool statusEnabled_ = true;
  TrpScreenView* view_ = nullptr;
  bool imageMade_ = false;
};
