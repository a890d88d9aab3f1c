// A whole-number field over a line edit: key filter, range clamping, prefix and an optional empty value.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace lindar {

// Raised for a programming error in how a control is set up (a range whose maximum is below its minimum).
class EInvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Turns a line edit into a field for one number between MinValue and MaxValue, shown after Prefix.
// The value is accepted on Enter and when the field loses the focus to another control: the digits and minus
// signs of the text are read, clamped into the range and shown again in standard form, and OnValueChange
// fires when the value changed. Setting a value, a bound or the prefix from the program never fires.
// The edit box is not owned; the TIntEdit stops filtering when either is destroyed.
class TIntEdit : public QObject {
    Q_OBJECT
public:
    // Attaches to the edit box (may be null): range 0 to 100, value 0, no prefix.
    explicit TIntEdit(QLineEdit* edit, QObject* parent = nullptr);
    ~TIntEdit() override;

    // Leaves the previous edit box and takes this one: EnterAlwaysFires off, range 0 to 100, value 0,
    // AllowEmpty off. OnValueChange and the prefix stay.
    void Attach(QLineEdit* edit);
    QLineEdit* Edit() const { return FEdit; }

    std::int64_t Value() const { return FValue; }
    std::int64_t MinValue() const { return FMinValue; }
    std::int64_t MaxValue() const { return FMaxValue; }

    // Sets both bounds and the value (clamped) and shows it; raises the edit box's maximum length, if it
    // has one, to what the range needs. Throws EInvalidOperation "VIGA: MinValue < MaxValue !!!" when
    // max < min, changing nothing.
    void SetRange(std::int64_t max, std::int64_t min, std::int64_t value);
    void SetValue(std::int64_t value) { SetRange(FMaxValue, FMinValue, value); }
    void SetMinValue(std::int64_t min) { SetRange(FMaxValue, min, FValue); }
    void SetMaxValue(std::int64_t max) { SetRange(max, FMinValue, FValue); }

    // The text shown before the number (code page 1257), e.g. the state letter.
    const std::string& Prefix() const { return FPrefix; }
    void SetPrefix(const std::string& prefix);

    // An empty field may be accepted as "no value given"; switching it accepts the field at once.
    bool AllowEmpty() const { return FAllowEmpty; }
    void SetAllowEmpty(bool allow);
    // Whether the field is currently accepted as empty.
    bool IsEmpty() const { return FIsEmpty; }
    // Clears the field as an accepted empty value (allowing empty values from now on), or accepts its text.
    void SetEmpty(bool empty);

    // Enter fires OnValueChange even when the value is unchanged.
    bool EnterAlwaysFires() const { return FEnterAlwaysFires; }
    void SetEnterAlwaysFires(bool fires) { FEnterAlwaysFires = fires; }

    // Reads, clamps and shows the field's text; fires OnValueChange when the value changed, when the field
    // turned from empty to a number or back, or after an Enter with EnterAlwaysFires.
    void Accept();

    std::function<void(TIntEdit&)> OnValueChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const QString& text);
    void Fire();

    QPointer<QLineEdit> FEdit;
    std::int64_t FValue = 0;
    std::int64_t FMinValue = 0;
    std::int64_t FMaxValue = 100;
    bool FEnterAlwaysFires = false;
    bool FPendingFire = false;
    std::string FPrefix;
    bool FAllowEmpty = false;
    bool FIsEmpty = false;
};

}  // namespace lindar
