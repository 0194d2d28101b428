#pragma once
// Finding and starting the exercise program from the text workshop.
#include <QString>

// MERKFLUNDER_PROGRAM when set; else "merkflunder" beside the workshop's own executable; else
// the one found on PATH; empty when there is none.
QString ExerciseProgramPath();

// Starts program on its own (it outlives the workshop) with folder as its working folder.
bool StartExercise(const QString& program, const QString& folder);
