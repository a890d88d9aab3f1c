// The whole-number field: filters keys, reads and clamps the text on acceptance, reports new values.
#include "editor/tapeview/IntEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <charconv>
#include <optional>

#include "editor/platform/QtText.h"

namespace lindar {

namespace {

int DecimalDigits(std::uint64_t magnitude) {
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

std::uint64_t Magnitude(std::int64_t v) { return v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v); }

// The digits and minus signs of the text, in order, read as one number; nullopt when they do not form one.
std::optional<std::int64_t> ReadNumber(const QString& text) {
    std::string collected;
    for (QChar c : text) {
        if (c == u'-' || (c >= u'0' && c <= u'9')) collected += char(c.unicode());
    }
    std::int64_t number = 0;
    const char* end = collected.data() + collected.size();
    auto [ptr, error] = std::from_chars(collected.data(), end, number);
    if (collected.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return number;
}

}  // namespace

TIntEdit::TIntEdit(QLineEdit* edit, QObject* parent) : QObject(parent) { Attach(edit); }

TIntEdit::~TIntEdit() {
    if (FEdit) FEdit->removeEventFilter(this);
}

void TIntEdit::Attach(QLineEdit* edit) {
    if (FEdit) FEdit->removeEventFilter(this);
    FEdit = edit;
    if (FEdit) FEdit->installEventFilter(this);
    FEnterAlwaysFires = false;
    SetRange(100, 0, 0);
    FAllowEmpty = false;
    FIsEmpty = false;
}

void TIntEdit::SetRange(std::int64_t max, std::int64_t min, std::int64_t value) {
    if (max < min) throw EInvalidOperation("VIGA: MinValue < MaxValue !!!");
    FMinValue = min;
    FMaxValue = max;
    if (FEdit) {
        // Room for every number of the range; the prefix is not counted and the length is never lowered.
        int needed = min == 0 ? 1 : DecimalDigits(Magnitude(min));
        if (min < 0) ++needed;
        if (max != 0) needed = std::max(needed, DecimalDigits(Magnitude(max)));
        if (FEdit->maxLength() < needed) FEdit->setMaxLength(needed);
    }
    value = std::clamp(value, min, max);
    FIsEmpty = false;
    Show(ToQ(FPrefix) + QString::number(value));
    FValue = value;
}

void TIntEdit::SetPrefix(const std::string& prefix) {
    FPrefix = prefix;
    if (!FIsEmpty) Show(ToQ(FPrefix) + QString::number(FValue));
}

void TIntEdit::SetAllowEmpty(bool allow) {
    FAllowEmpty = allow;
    FIsEmpty = allow && FIsEmpty;
    Accept();
}

void TIntEdit::SetEmpty(bool empty) {
    FAllowEmpty = FAllowEmpty || empty;
    FIsEmpty = empty;
    if (empty) {
        if (FEdit) FEdit->clear();
    } else {
        Accept();
    }
}

void TIntEdit::Accept() {
    if (!FEdit) return;
    const QString text = FEdit->text();
    if (!text.isEmpty() || !FAllowEmpty) {
        // Unreadable input (nothing but the prefix, a misplaced minus, overflow) counts as the minimum.
        std::int64_t number = std::clamp(ReadNumber(text).value_or(FMinValue), FMinValue, FMaxValue);
        Show(ToQ(FPrefix) + QString::number(number));
        if (number != FValue || FPendingFire || FIsEmpty) {
            FIsEmpty = false;
            FValue = number;
            FPendingFire = false;
            Fire();
        }
    } else if (!FIsEmpty || FPendingFire) {
        FIsEmpty = true;
        FPendingFire = false;
        Fire();
    }
}

void TIntEdit::Show(const QString& text) {
    if (!FEdit) return;
    // A line edit would cut a longer text; the prefix may need more room than the range asked for.
    if (FEdit->maxLength() < text.size()) FEdit->setMaxLength(int(text.size()));
    if (FEdit->text() != text) FEdit->setText(text);
}

void TIntEdit::Fire() {
    if (!OnValueChange) return;
    auto handler = OnValueChange;  // the handler may replace itself
    handler(*this);
}

bool TIntEdit::eventFilter(QObject* watched, QEvent* event) {
    // A line edit being destroyed still reports losing the focus, when only its QWidget part is left.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit != FEdit) return false;
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control accepts; a menu or another window taking the focus does not.
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) Accept();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Ctrl+Enter belongs to the window (a dialog confirms with it).
        if (key->modifiers() & Qt::ControlModifier) return false;
        FPendingFire = FEnterAlwaysFires;
        Accept();
        return true;
    }
    // Ctrl with a character key is the line edit's own binding (select all, undo, cut, paste, delete the line):
    // not a key of this field. Ctrl+Enter is the window's (above); navigation and editing keys without
    // a character (arrows, Home, End, Delete) still reach the edit box.
    if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_Space && key->key() <= Qt::Key_AsciiTilde)
        return true;
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint()) return false;
    const QChar c = text[0];
    if (c >= u'0' && c <= u'9') return false;
    if (c == u'-' && FMinValue < 0) return false;
    return true;
}

}  // namespace lindar
