#include "CVkFlaeche.h"

int CVkFlaeche::IsEmpty() const { return 0; }
int CVkFlaeche::IsOnOutline(const CVkPunkt&, double*, int) const { return 0; }
int CVkFlaeche::IntersectLine(const CVkGerade&, std::vector<CVkPunkt>&) const { return 0; }
int CVkFlaeche::Contains(const CVkPunkt&) const { return 0; }
CVkPunkt CVkFlaeche::GetCentre() const { return GetOrigin(); }
