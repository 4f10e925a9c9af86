// The frame above every view's content, with its slots: the environment's view tabs, then
// one row with the view's own controls and the filter bar, which ends with the environment
// settings button and the new-card button with its template menu (filled through
// useBoardFilterBar's ViewBarSlots). A slot nobody fills stays empty.

import type { ReactNode } from "react";
import { FilterSectionBar } from "../board/filterBar/FilterSectionBar";
import type { FilterSectionBarProps } from "../board/filterBar/filterBarTypes";

export interface ViewBarProps {
  /** The row of view tabs, above the bar. */
  tabs?: ReactNode;
  /** The view's own controls, first in the row. */
  controls?: ReactNode;
  /** The filter bar's description: useBoardFilterBar's `bar`. */
  filterBar: FilterSectionBarProps;
}

export function ViewBar({ tabs, controls, filterBar }: ViewBarProps) {
  return (
    <>
      {tabs}
      <div className="px-4 pb-2 md:px-6">
        <FilterSectionBar {...filterBar} customActions={controls} />
      </div>
    </>
  );
}
