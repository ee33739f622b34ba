#pragma once
struct RValue {};
