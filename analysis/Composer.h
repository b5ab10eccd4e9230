#pragma once
// The page composer as the analysis and the records see it: the protocol chapters write through
// it, and the record store marks it for recomposition. The output documents implement it.

class CComposer
{
public:
    virtual ~CComposer() = default;

    // Sets or clears the rebuild flag; while it is set the next preview composes anew.
    virtual void SetModified(bool modified) = 0;
};
