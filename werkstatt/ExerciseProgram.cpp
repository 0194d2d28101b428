#include "werkstatt/ExerciseProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString ExerciseProgramPath() {
    const QString chosen = qEnvironmentVariable("MERKFLUNDER_PROGRAM");
    if (!chosen.isEmpty()) return chosen;
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath("merkflunder"));
    if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
    return QStandardPaths::findExecutable("merkflunder");
}

bool StartExercise(const QString& program, const QString& folder) {
    return QProcess::startDetached(program, {}, folder);
}
