// One filter item drawn by its kind.

import { EnvironmentMultiSelectSection, EnvironmentSelectSection, MultiSelectSection, MultiUserSelectSection, UserSelectSection } from "./ChoiceSections";
import { DateRangeGroupSection, DateRangeSection } from "./DateSections";
import type { FilterItem } from "./filterBarTypes";
import { BooleanSwitchSection, SingleSelectSection, ToggleOptionsSection } from "./SimpleSections";

export function FilterItemView({ item }: { item: FilterItem }) {
  switch (item.type) {
    case "single-select":
      return <SingleSelectSection item={item} />;
    case "multi-select":
      return <MultiSelectSection item={item} />;
    case "user-select":
      return <UserSelectSection item={item} />;
    case "multi-user-select":
      return <MultiUserSelectSection item={item} />;
    case "environment-select":
      return <EnvironmentSelectSection item={item} />;
    case "environment-multi-select":
      return <EnvironmentMultiSelectSection item={item} />;
    case "toggle-options":
      return <ToggleOptionsSection item={item} />;
    case "boolean-switch":
      return <BooleanSwitchSection item={item} />;
    case "date-range":
      return <DateRangeSection item={item} />;
    case "date-range-group":
      return <DateRangeGroupSection item={item} />;
  }
}
