// What keeps a change from being written, for as long as the object lives: the table's file
// marked read-only, or a disk without room (the free-space figure the engine asks for).
#pragma once
#include "dbf/fileops.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace testutil {

enum class Block { ReadOnly, FullDisk };

class Obstacle {
public:
    Obstacle(Block kind, const QString& path) : kind_(kind), path_(path)
    {
        if (kind_ == Block::ReadOnly)
            EXPECT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        else
            vtl::fileops::setFreeSpace(0);
    }
    ~Obstacle()
    {
        if (kind_ == Block::ReadOnly)
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        else
            vtl::fileops::setFreeSpace(-1);
    }
    Obstacle(const Obstacle&) = delete;
    Obstacle& operator=(const Obstacle&) = delete;

private:
    Block kind_;
    QString path_;
};

} // namespace testutil
