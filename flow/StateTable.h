#pragma once
// Every step of the exercise: the work button dispatches through this table, and each routine
// raises the events of its own steps (TMerkflunderF::Go). An event a state has no row for
// leaves the state as it is. The load button is enabled only before the first exercise and at
// its end, or while no text has been loaded (the version label enables the work button; the
// check then does nothing and the state stays StateMatched); the work button is disabled while
// the input's length differs from the fragment's, and in the finished state.
#include "app/MerkflunderU.h"

#include <iterator>

namespace merk::flow {

// clang-format off
inline constexpr StateTransition kStateTransitions[] = {
    // from           event                       to               step
    {StateAny,        StateEvent::TextLoaded,     StateReady,      nullptr},
    {StateReady,      StateEvent::WorkClicked,    StateReady,      &TMerkflunderF::ShowFragment},
    {StateReady,      StateEvent::FragmentShown,  StateShown,      nullptr},
    {StateShown,      StateEvent::WorkClicked,    StateShown,      &TMerkflunderF::WritePhase},
    {StateWrong,      StateEvent::WorkClicked,    StateWrong,      &TMerkflunderF::WritePhase},
    {StateShown,      StateEvent::LengthMatched,  StateMatched,    nullptr},
    {StateWrong,      StateEvent::LengthMatched,  StateMatched,    nullptr},
    {StateMatched,    StateEvent::WorkClicked,    StateMatched,    &TMerkflunderF::CheckInput},
    {StateMatched,    StateEvent::CheckStarted,   StateChecking,   nullptr},
    {StateChecking,   StateEvent::RightNotLast,   StateReady,      nullptr},
    {StateChecking,   StateEvent::RightLast,      StateFinished,   nullptr},
    {StateChecking,   StateEvent::Wrong,          StateWrong,      nullptr},
    {StateChecking,   StateEvent::RecordBeaten,   StateRecordName, nullptr},
    {StateRecordName, StateEvent::NameEntered,    StateChecking,   nullptr},
};
// clang-format on

// The row for event in state, else the row for event in StateAny; null when there is none.
constexpr const StateTransition* FindTransition(StateCode state, StateEvent event) {
    const StateTransition* any = nullptr;
    for (const StateTransition& row : kStateTransitions) {
        if (row.event != event) continue;
        if (row.from == state) return &row;
        if (row.from == StateAny) any = &row;
    }
    return any;
}

} // namespace merk::flow
