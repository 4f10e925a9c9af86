// The bar above every view: custom actions, reset, "Salvar para todos", the filters
// button with its panel of tabs, the expanding search, the settings and the new-task
// button. It only draws the description it is given and reports changes.

import { FunnelIcon, Loader2, Plus, RotateCcw, Search, Settings2, X } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useIsMobile } from "../../../kit/hooks/useIsMobile";
import { Button } from "../../../kit/ui/button";
import { Input } from "../../../kit/ui/input";
import { Popover, PopoverContent, PopoverTrigger } from "../../../kit/ui/popover";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../../kit/ui/tabs";
import type { FilterSectionBarProps } from "./filterBarTypes";
import { FilterItemView } from "./FilterItemView";
import { ColumnsTab, DefaultFilterPanel, SortTab } from "./PanelTabs";

const WIDE_BAR_PX = 1000;

/** The element's width, followed while it changes. */
function useWidth<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(([entry]) => setWidth(entry?.contentRect.width ?? 0));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, width };
}

interface PanelTab {
  key: string;
  label: string;
  active: boolean;
  content: ReactNode;
}

function Dot() {
  return <span data-slot="active-dot" aria-hidden className="size-1.5 rounded-full bg-primary" />;
}

export function FilterSectionBar(props: FilterSectionBarProps) {
  const { t } = useTranslation();
  const isMobile = useIsMobile();
  const { ref, width } = useWidth<HTMLDivElement>();
  const filterButton = useRef<HTMLButtonElement>(null);
  const [panelOpen, setPanelOpen] = useState(false);
  const committed = props.search?.committedValue ?? "";
  const [searchOpen, setSearchOpen] = useState(committed !== "");
  const [searchText, setSearchText] = useState(committed);
  const [followed, setFollowed] = useState(committed);
  if (committed !== followed) {
    setFollowed(committed);
    setSearchText(committed);
    if (committed) setSearchOpen(true);
  }

  const { filters = [], sort, columnVisibility } = props;
  const hiddenColumns = columnVisibility?.columns.filter((column) => columnVisibility.visibility[column.id] === false) ?? [];
  const wide = width >= WIDE_BAR_PX && !props.isChatOpen;
  const main = props.environmentDefaultFilter?.main;
  const defaultApplies = Boolean(main && !main.isPaused && main.items.length > 0);
  const hideOthers = isMobile && searchOpen;

  const tabs: PanelTab[] = [];
  if (filters.length > 0) {
    tabs.push({
      key: "filters",
      label: t("filters_text", "Filtros"),
      active: Boolean(props.hasActiveFilters),
      content: (
        <div className="flex flex-col gap-3">
          {main && <DefaultFilterPanel main={main} />}
          {filters.map((item) => (
            <FilterItemView key={item.key} item={item} />
          ))}
        </div>
      ),
    });
  }
  if (sort) tabs.push({ key: "sort", label: t("sort_text", "Ordenar"), active: Boolean(sort.hasActiveSort), content: <SortTab sort={sort} /> });
  if (columnVisibility && columnVisibility.columns.length > 1) {
    tabs.push({ key: "view", label: columnVisibility.label ?? t("view_text", "Visualizar"), active: hiddenColumns.length > 0, content: <ColumnsTab columns={columnVisibility} /> });
  }
  for (const extra of props.extraTabs ?? []) tabs.push({ key: extra.key, label: extra.label, active: Boolean(extra.hasActiveIndicator), content: extra.content });
  const [tab, setTab] = useState<string | undefined>(undefined);

  const showsReset = Boolean(props.onResetFilters) && (Boolean(props.hasActiveFilters) || Boolean(sort?.hasActiveSort) || committed !== "" || hiddenColumns.length > 0);

  const reset = () => {
    setSearchText("");
    props.search?.onClear();
    setSearchOpen(false);
    props.onResetFilters?.();
    for (const column of hiddenColumns) columnVisibility?.onToggle(column.id, true);
  };

  const clearSearch = () => {
    setSearchText("");
    props.search?.onChange("");
    props.search?.onClear();
    setSearchOpen(false);
  };

  return (
    <div ref={ref} data-slot="filter-section-bar" className="flex flex-wrap items-center justify-end gap-2">
      {props.customActions}
      {showsReset && (
        <Button variant="ghost" size="sm" onClick={reset}>
          <RotateCcw aria-hidden />
          {t("reset_filters", "Redefinir")}
        </Button>
      )}
      {props.saveAsEnvDefault && (
        <Button variant="outline" size="sm" disabled={props.saveAsEnvDefault.isSaving} onClick={props.saveAsEnvDefault.onSave}>
          {props.saveAsEnvDefault.isSaving && <Loader2 className="animate-spin" aria-hidden />}
          {t("save_for_all_text", "Salvar para todos")}
        </Button>
      )}
      {props.variant === "tabs" && tabs.length > 0 && !hideOthers && (
        <Popover
          open={panelOpen}
          onOpenChange={(open) => {
            if (open) setTab(tabs[0]?.key);
            setPanelOpen(open);
          }}
        >
          <PopoverTrigger asChild>
            <Button ref={filterButton} variant="outline" size="sm" aria-label={t("filters_text", "Filtros")} className="relative">
              <FunnelIcon aria-hidden />
              {wide && <span>{t("filters_text", "Filtros")}</span>}
              {tabs.some((entry) => entry.active) && <Dot />}
              {defaultApplies && <span data-slot="default-filter-mark" aria-hidden className="size-1.5 rounded-full bg-emerald-500" />}
            </Button>
          </PopoverTrigger>
          <PopoverContent
            align="end"
            className="w-[min(88vw,360px)] p-2"
            onInteractOutside={(event) => {
              const target = event.target as Element | null;
              if (target?.closest?.("[data-filter-popover]") || (target && filterButton.current?.contains(target))) event.preventDefault();
            }}
          >
            <Tabs value={tab ?? tabs[0]?.key} onValueChange={setTab}>
              <TabsList>
                {tabs.map((entry) => (
                  <TabsTrigger key={entry.key} value={entry.key}>
                    {entry.label}
                    {entry.active && <Dot />}
                  </TabsTrigger>
                ))}
              </TabsList>
              {tabs.map((entry) => (
                <TabsContent key={entry.key} value={entry.key} className="max-h-[70vh] overflow-y-auto pt-2">
                  {entry.content}
                </TabsContent>
              ))}
            </Tabs>
          </PopoverContent>
        </Popover>
      )}
      {props.search &&
        (searchOpen ? (
          <div className="flex w-[200px] items-center gap-1 rounded-full border px-2">
            <button type="button" aria-label={t("reset_filters", "Redefinir")} onClick={reset}>
              <Search className="size-4 opacity-60" aria-hidden />
            </button>
            <Input
              autoFocus
              value={searchText}
              placeholder={t("search_text", "Pesquisar")}
              aria-label={t("search_text", "Pesquisar")}
              className="h-7 border-0 px-1 shadow-none focus-visible:ring-0"
              onChange={(event) => {
                setSearchText(event.target.value);
                props.search?.onChange(event.target.value);
              }}
              onBlur={() => {
                if (searchText === "") setSearchOpen(false);
              }}
            />
            {searchText !== "" && (
              <button type="button" aria-label={t("clear", "Limpar")} onClick={clearSearch}>
                <X className="size-4" aria-hidden />
              </button>
            )}
            {isMobile && (
              <button type="button" aria-label={t("close_text", "Fechar")} onClick={clearSearch}>
                <X className="size-4" aria-hidden />
              </button>
            )}
          </div>
        ) : (
          <Button variant="ghost" size="icon" aria-label={t("search_text", "Pesquisar")} onClick={() => setSearchOpen(true)}>
            <Search aria-hidden />
          </Button>
        ))}
      {props.manage_environment && !hideOthers && (
        <Button variant="outline" size="sm" aria-label={props.manage_environment.label ?? t("personalize_button", "Personalizar")} onClick={props.manage_environment.onClick}>
          <Settings2 aria-hidden />
          {wide && <span>{props.manage_environment.label ?? t("personalize_button", "Personalizar")}</span>}
        </Button>
      )}
      {props.add_new &&
        !hideOthers &&
        (props.add_new.templates ?? (
          <Button size="sm" onClick={props.add_new.onClick}>
            <Plus aria-hidden />
            {t("new_task", "Novo")}
          </Button>
        ))}
    </div>
  );
}
