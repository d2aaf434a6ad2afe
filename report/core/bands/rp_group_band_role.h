// The role a group's header and footer bands play for their group: the break flag the group raises
// when it detects a break, the header's generation state that decides whether the group fires its
// before-break event, and the caption that names the group.  The group band kinds take the role
// on; the group asks its bands for it (dynamic_cast) and leaves bands without it alone.
#pragma once

class IrpGroupBand {
 public:
  virtual bool BreakFlag() const = 0;
  virtual void SetBreakFlag(bool Value) = 0;
  // The band continues on the next page, or was generated only in part.
  virtual bool Overflowing() const = 0;
  virtual bool PartlyGenerated() const = 0;
  // The caption follows the group's number and break field.
  virtual void UpdateCaption() = 0;

 protected:
  ~IrpGroupBand() = default;
};
