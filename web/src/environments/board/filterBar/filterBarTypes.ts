// The description a view gives the filter bar: its sections, the values it owns and the
// actions the bar reports to.

import type { ReactNode } from "react";

export interface FilterOption {
  value: string;
  label: string;
  icon?: ReactNode;
  iconUrl?: string | null;
  iconColor?: string | null;
}

export interface UserOption {
  value: string;
  name: string;
  [photoField: string]: unknown;
}

export interface EnvironmentOption {
  value: string;
  name: string;
  photo?: string | null;
  color?: string | null;
  folderName?: string | null;
}

export interface DateRangeItem {
  key: string;
  label: string;
  color: string;
  from: string;
  to: string;
  onChange: (from: string, to: string) => void;
}

interface ItemBase {
  key: string;
  label: string;
  allLabel?: string;
}

export type FilterItem =
  | (ItemBase & { type: "single-select"; value: string | null; options: FilterOption[]; onChange: (value: string | null) => void })
  | (ItemBase & { type: "multi-select"; value: string[]; options: FilterOption[]; onChange: (value: string[]) => void; allAsEmpty?: boolean })
  | (ItemBase & { type: "user-select"; value: string | null; options: UserOption[]; onChange: (value: string | null) => void })
  | (ItemBase & { type: "multi-user-select"; value: string[]; options: UserOption[]; onChange: (value: string[]) => void; noneLabel?: string })
  | (ItemBase & { type: "environment-select"; value: string | null; options: EnvironmentOption[]; onChange: (value: string | null) => void })
  | (ItemBase & { type: "environment-multi-select"; value: string[]; options: EnvironmentOption[]; onChange: (value: string[]) => void })
  | (ItemBase & { type: "toggle-options"; value: string | null; options: FilterOption[]; onChange: (value: string) => void })
  | (ItemBase & { type: "boolean-switch"; value: boolean; onChange: (value: boolean) => void })
  | (ItemBase & { type: "date-range"; from: string; to: string; onChange: (from: string, to: string) => void; disableFuture?: boolean; defaultMonth?: Date })
  | (ItemBase & { type: "date-range-group"; items: DateRangeItem[]; disableFuture?: boolean; defaultMonth?: Date });

export type FilterItemType = FilterItem["type"];

export interface SortOption {
  key: string;
  label: string;
  order: string;
  sortBy: string;
}

export interface SortSection {
  options?: SortOption[];
  order: string;
  sortBy: string;
  setOrder: (order: string) => void;
  setSortBy: (sortBy: string) => void;
  defaultOrder?: string;
  defaultSortBy?: string;
  hasActiveSort?: boolean;
}

export interface ColumnVisibilitySection {
  columns: { id: string; label: string; icon?: ReactNode }[];
  visibility: Record<string, boolean>;
  onToggle: (id: string, visible: boolean) => void;
  label?: string;
}

export interface DefaultFilterCriterionItem {
  key: string;
  label: string;
  values: { value: string; label: string; color?: string }[];
}

export interface EnvironmentDefaultFilterSection {
  main?: {
    isPaused: boolean;
    items: DefaultFilterCriterionItem[];
    updatedBy?: { name: string } | null;
    toggle: () => void;
    removeValue?: (key: string, value: string) => void;
  };
}

export interface FilterSectionBarProps {
  variant?: "tabs" | string;
  search?: { committedValue: string; onChange: (text: string) => void; onClear: () => void };
  sort?: SortSection;
  filters?: FilterItem[];
  columnVisibility?: ColumnVisibilitySection;
  extraTabs?: { key: string; label: string; hasActiveIndicator?: boolean; content: ReactNode }[];
  hasActiveFilters?: boolean;
  onResetFilters?: () => void;
  add_new?: { onClick: () => void; templates?: ReactNode };
  manage_environment?: { onClick: () => void; label?: string };
  customActions?: ReactNode;
  isChatOpen?: boolean;
  environmentDefaultFilter?: EnvironmentDefaultFilterSection;
  saveAsEnvDefault?: { isSaving: boolean; onSave: () => void };
}
