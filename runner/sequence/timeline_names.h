// Names of timelines, used in error reports.
#pragma once

const char* TimeLine_Name(int index);
