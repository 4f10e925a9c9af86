// Everything a board view's filter bar shows and the board's queries read: the URL state
// under the view's prefix restored and saved through its layers (the tab's copy per
// environment, the user's session filters, the view's filters), the environment's default
// filter merged in, the view's own sections with their options and its column visibility.

import { useQuery } from "@tanstack/react-query";
import type { TFunction } from "i18next";
import { useCallback, useEffect, useMemo, useRef } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { fetchCardCreatorsQuery } from "../../../cards/cardCreators";
import { environmentInputsQuery } from "../../../cards/cardFields";
import type { CustomField } from "../../../cards/cardRecords";
import { useEnvironmentContext } from "../../../core/currentEnvironment/environmentContext";
import { useAuth } from "../../../core/session/AuthProvider";
import { useEnvironmentMembers } from "../../sharing/environmentMembers";
import type { Tag } from "../../records/boardRecords";
import type { FilterItem, FilterSectionBarProps } from "./filterBarTypes";
import { useEnvironmentPermission } from "../../records/useEnvironmentPermission";
import { useVisibilityChanges } from "../viewSettings/legacyHideMarks";
import { useColumnVisibility } from "../viewSettings/useColumnVisibility";
import { emptyBoardFilter, isEmptyFilter, withDefaultFilter, type BoardFilter } from "../filters/boardFilter";
import { offersSaveForAll, useEnvironmentDefaultFilter, type DefaultFilterCriterion } from "../filters/defaultFilter";
import { defaultFilterCriteria, type Person } from "../filters/defaultFilterCriteria";
import { boardTagsQuery } from "../filters/filterApi";
import { useSessionFilterSync } from "../filters/sessionFilters";
import { useUrlStatePersistence } from "../filters/urlStatePersistence";
import type { ViewKey } from "../filters/viewFilterMaps";
import { useViewFilterSync } from "../filters/viewFilters";
import {
  BOARD_CLEARED_ON_SWITCH,
  BOARD_URL_FIELDS,
  filterPatch,
  urlFilter,
  type BoardUrlPatch,
  type BoardUrlState,
  type SortField,
  type SortOrder,
} from "../filters/boardUrlFields";
import { clearedUrlState, useViewUrlState } from "../filters/viewUrlState";
import { useViewBarSlots, type ViewBarSlots } from "./viewBarSlots";

export const SEARCH_COMMIT_MS = 300;

/** What a view's section builder is given: the URL state and the options the hook loaded. */
export interface SectionSources {
  t: TFunction;
  state: BoardUrlState;
  setState: (patch: BoardUrlPatch) => unknown;
  members: readonly Person[];
  creators: readonly Person[];
  tags: readonly Tag[];
}

export interface ViewColumn {
  id: string;
  label: string;
}

/** A view's own part of the bar. */
export interface ViewSections {
  /** Its filter items, in order. */
  filters: (sources: SectionSources) => FilterItem[];
  /** The columns its "Visualizar" tab offers, from the environment's custom fields. */
  columns?: (environmentId: number, fields: readonly CustomField[], t: (key: string, fallback: string) => string) => ViewColumn[];
}

/** A view may fill the shared buttons itself; what it leaves out comes from the view bar's slots. */
interface BoardFilterBarOptions extends ViewBarSlots {
  viewId: number | null | undefined;
  isChatOpen?: boolean;
  /** An environment switch: the board resets its own scroll. */
  onEnvironmentChange?: () => void;
}

export interface BoardFilters {
  bar: FilterSectionBarProps;
  /** The filter sent to the server: the URL filter with the default filter merged in. */
  filters: BoardFilter;
  search: string;
  order: SortOrder;
  sortBy: SortField;
  columnVisibility: Record<string, boolean>;
}

const SORT_DEFAULT = { order: "asc", sortBy: "sort" } as const;

/** The filter bar of the view with that URL prefix ("board_") and server-side key ("kanban"), drawing its own sections. */
export function useBoardFilterBar(
  prefix: string,
  viewKey: ViewKey,
  sections: ViewSections,
  { viewId, isChatOpen, onEnvironmentChange, ...given }: BoardFilterBarOptions,
): BoardFilters {
  const { t } = useTranslation();
  const { onManageEnvironment, onNewTask, templates } = { ...useViewBarSlots(), ...given };
  const { environment } = useEnvironmentContext();
  const permission = useEnvironmentPermission();
  const { user } = useAuth();
  const environmentId = environment?.id;
  const environmentUuid = environment?.uuid;
  const [state, setState] = useViewUrlState(prefix, BOARD_URL_FIELDS);
  const searchTimer = useRef<number | undefined>(undefined);

  const stopSearchCommit = useCallback(() => window.clearTimeout(searchTimer.current), []);
  useEffect(() => stopSearchCommit, [stopSearchCommit]);

  const switched = useCallback(() => {
    stopSearchCommit();
    onEnvironmentChange?.();
  }, [stopSearchCommit, onEnvironmentChange]);

  const persistence = useUrlStatePersistence({
    prefix,
    fields: BOARD_URL_FIELDS,
    environmentUuid,
    state,
    setState,
    clearedOnSwitch: BOARD_CLEARED_ON_SWITCH,
    onEnvironmentChange: switched,
  });
  const settled = Boolean(environmentUuid) && persistence.shownFor === environmentUuid;
  const stateText = JSON.stringify(state);
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the text stands for the state
  const filter = useMemo(() => urlFilter(state), [stateText]);
  const applyFilter = useCallback((restored: BoardFilter) => void setState(filterPatch(restored)), [setState]);

  useSessionFilterSync({ environmentId, viewKey, settled, filter, apply: applyFilter });
  useViewFilterSync({ environmentId, viewId, settled, canEdit: permission.hasMinPermission("edit"), filter, apply: applyFilter });

  const author = user ? { id: user.id, name: user.name ?? "" } : null;
  const defaults = useEnvironmentDefaultFilter({ environmentId, viewKey, author });
  const members: Person[] = useEnvironmentMembers(environmentId).flatMap((member) => (member.user ? [member.user] : []));
  const creators: Person[] = (useQuery(fetchCardCreatorsQuery("environment", environmentId)).data ?? []).flatMap((creator) =>
    creator.id === undefined ? [] : [{ ...creator, id: creator.id }],
  );
  const tags = useQuery(boardTagsQuery(environmentId)).data ?? [];
  const inputs = useQuery(environmentInputsQuery(environmentId)).data ?? [];
  useVisibilityChanges();
  const columns = environmentId && sections.columns ? sections.columns(environmentId, inputs, (key, fallback) => t(key, fallback)) : [];
  const { columnVisibility, setColumnVisibilityValue } = useColumnVisibility(viewKey, environmentUuid);

  const canManage = permission.hasMinPermission("complete_access");
  const hasActiveSort = state.order !== SORT_DEFAULT.order || state.sort_by !== SORT_DEFAULT.sortBy;
  const createdAtLabel = t("created_at_date", "Data de criação");
  const people = { members, creators, tags };

  const bar: FilterSectionBarProps = {
    variant: "tabs",
    isChatOpen,
    search: {
      committedValue: state.search,
      onChange: (text) => {
        stopSearchCommit();
        searchTimer.current = window.setTimeout(() => void setState({ search: text || null }), SEARCH_COMMIT_MS);
      },
      onClear: () => {
        stopSearchCommit();
        void setState({ search: null });
      },
    },
    sort: {
      options: [
        { key: "custom", label: t("sort_custom", "Personalizado"), order: "asc", sortBy: "sort" },
        { key: "created_at_desc", label: `${createdAtLabel} ↓`, order: "desc", sortBy: "created_at" },
        { key: "created_at_asc", label: `${createdAtLabel} ↑`, order: "asc", sortBy: "created_at" },
      ],
      order: state.order,
      sortBy: state.sort_by,
      setOrder: (order) => void setState({ order: order === "desc" ? "desc" : null }),
      setSortBy: (sortBy) => void setState({ sort_by: sortBy === "created_at" ? "created_at" : null }),
      defaultOrder: SORT_DEFAULT.order,
      defaultSortBy: SORT_DEFAULT.sortBy,
      hasActiveSort,
    },
    filters: sections.filters({ t, state, setState, members, creators, tags }),
    columnVisibility: sections.columns ? { columns, visibility: columnVisibility, onToggle: setColumnVisibilityValue } : undefined,
    hasActiveFilters: !isEmptyFilter(filter),
    onResetFilters: () => {
      stopSearchCommit();
      persistence.reset();
      void setState(clearedUrlState(BOARD_URL_FIELDS));
    },
    environmentDefaultFilter: defaults.filter
      ? {
          main: {
            isPaused: defaults.paused,
            items: defaultFilterCriteria(defaults.filter, t, people),
            updatedBy: defaults.entry?.updated_by ?? null,
            toggle: defaults.toggle,
            removeValue: canManage ? (key, value) => void defaults.removeValue(key as DefaultFilterCriterion, value) : undefined,
          },
        }
      : undefined,
    saveAsEnvDefault:
      canManage && offersSaveForAll(defaults.filter, filter)
        ? { isSaving: defaults.isSaving, onSave: () => void defaults.saveForAll(filter, () => void setState(filterPatch(emptyBoardFilter()))) }
        : undefined,
    manage_environment: canManage && onManageEnvironment ? { onClick: onManageEnvironment } : undefined,
    add_new: permission.hasMinPermission("edit") && onNewTask ? { onClick: onNewTask, templates } : undefined,
  };

  return {
    bar,
    filters: withDefaultFilter(filter, defaults.effective),
    search: state.search,
    order: state.order,
    sortBy: state.sort_by,
    columnVisibility,
  };
}
