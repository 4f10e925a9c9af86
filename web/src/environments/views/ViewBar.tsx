// The frame above every view's content, with its slots: the environment's view tabs, then
// one row with the view's own controls and the filter bar, which ends with the environment
// settings button and the new-card button with its template menu (filled once in
// board/filterBar/viewBarSlots.ts). A slot nobody fills stays empty.

import type { ReactNode } from "react";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { FilterSectionBar } from "../board/filterBar/FilterSectionBar";
import type { FilterSectionBarProps } from "../board/filterBar/filterBarTypes";
import { EnvironmentViewTabs } from "./EnvironmentViewTabs";

export interface ViewBarProps {
  /** The view's own controls, first in the row. */
  controls?: ReactNode;
  /** The filter bar's description: useBoardFilterBar's `bar`. */
  filterBar: FilterSectionBarProps;
}

export function ViewBar({ controls, filterBar }: ViewBarProps) {
  const { enterprise } = useEnterpriseContext();
  return (
    <>
      {enterprise && <EnvironmentViewTabs enterpriseUuid={enterprise.uuid} />}
      <div className="px-4 pb-2 md:px-6">
        <FilterSectionBar {...filterBar} customActions={controls} />
      </div>
    </>
  );
}
