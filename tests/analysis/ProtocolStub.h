#pragma once
// The analysis hands the output protocol on to the composer without looking at it; its tests
// need only an object to hand on.

class CDBAusgabe
{
};
