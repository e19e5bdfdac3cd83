#pragma once
// A form's components filled from a record and read back into it through
// the record's field visitor: a field reaches the component of the same
// name (names compared without regard to case). A number field goes to a
// number box (or, as an index, to a radio group), a text to an edit, a
// Boolean to a check box. Fields without a component, and the names in
// skip (fields the form shows its own way), are left alone. A field whose
// component is of a kind that cannot hold it is a fault of the form's
// table: EArgumentException.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "app/ui/component.h"
#include "base/errors.h"
#include "base/text.h"

namespace korv::ui {

namespace record_fields_detail {

inline bool Skipped(const char* key, std::initializer_list<const char*> skip) {
    for (const char* s : skip)
        if (base::SameTextIgnoreCase(key, s)) return true;
    return false;
}

[[noreturn]] inline void Mismatch(const Component& c) {
    throw base::EArgumentException("The field " + c.name() + " does not fit its component");
}

template <class F>
void Show(Component& c, const F& field) {
    using T = std::remove_cvref_t<F>;
    if constexpr (std::is_same_v<T, bool>) {
        if (c.kind() != ComponentKind::CheckBox) Mismatch(c);
        c.SetCheckState(field ? 1 : 0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!IsEditKind(c.kind()) || c.kind() == ComponentKind::NumberBox) Mismatch(c);
        c.SetText(field);
    } else if constexpr (std::is_integral_v<T>) {
        if (c.kind() == ComponentKind::RadioGroup || c.kind() == ComponentKind::ComboBox)
            c.SetItemIndex(static_cast<int>(field));
        else if (c.kind() == ComponentKind::NumberBox)
            c.SetValueInt(static_cast<std::int32_t>(field));
        else
            Mismatch(c);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (c.kind() != ComponentKind::NumberBox) Mismatch(c);
        c.SetValue(field);
    } else {
        Mismatch(c);
    }
}

template <class F>
void Read(Component& c, F& field) {
    using T = std::remove_cvref_t<F>;
    if constexpr (std::is_same_v<T, bool>) {
        if (c.kind() != ComponentKind::CheckBox) Mismatch(c);
        field = c.CheckState() == 1;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!IsEditKind(c.kind()) || c.kind() == ComponentKind::NumberBox) Mismatch(c);
        field = c.Text();
    } else if constexpr (std::is_integral_v<T>) {
        if (c.kind() == ComponentKind::RadioGroup || c.kind() == ComponentKind::ComboBox) {
            if (c.ItemIndex() >= 0) field = static_cast<T>(c.ItemIndex());
        } else if (c.kind() == ComponentKind::NumberBox) {
            field = static_cast<T>(c.number()->GetValueInt());
        } else {
            Mismatch(c);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (c.kind() != ComponentKind::NumberBox) Mismatch(c);
        field = c.number()->GetValue();
    } else {
        Mismatch(c);
    }
}

}  // namespace record_fields_detail

template <class R>
void ShowRecordFields(FormModel& form, const R& record, std::initializer_list<const char*> skip = {}) {
    VisitFields(record, [&](const char* key, const auto& field) {
        if (record_fields_detail::Skipped(key, skip)) return;
        if (Component* c = form.Find(key)) record_fields_detail::Show(*c, field);
    });
}

template <class R>
void ReadRecordFields(const FormModel& form, R& record, std::initializer_list<const char*> skip = {}) {
    VisitFields(record, [&](const char* key, auto& field) {
        if (record_fields_detail::Skipped(key, skip)) return;
        if (Component* c = form.Find(key)) record_fields_detail::Read(*c, field);
    });
}

}  // namespace korv::ui
