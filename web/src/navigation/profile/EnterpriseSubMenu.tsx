// The profile menu's enterprise sub-menu: the way to the enterprises page, the user's
// enterprises (with a search field when there are many) and the creation of a new one.

import { Check, X } from "lucide-react";
import { useLayoutEffect, useRef, useState, type KeyboardEvent } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnterpriseContext, type Enterprise } from "../../core/enterprise/enterpriseContext";
import { useEnterpriseOverviewPages, useUserEnterprises } from "../../core/enterprise/enterpriseQueries";
import { useAuth } from "../../core/session/AuthProvider";
import { Avatar } from "../../kit/avatar/Avatar";
import { DropdownMenuItem, DropdownMenuSeparator, DropdownMenuSub, DropdownMenuSubContent, DropdownMenuSubTrigger } from "../../kit/ui/dropdown-menu";
import { ENTERPRISE_SEARCH_FROM, hasPendingEnterprise, matchingEnterprises, membershipEnterprises } from "./profileMenuRules";
import { useScrollShadows } from "./useScrollShadows";
import type { EnterpriseSwitch } from "./useEnterpriseSwitch";

const isPrintableKey = (event: KeyboardEvent) => event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey;

function EnterpriseList({ enterprises, currentId, onChoose }: { enterprises: readonly Enterprise[]; currentId: number | undefined; onChoose: (enterprise: Enterprise) => void }) {
  const list = useRef<HTMLDivElement>(null);
  const content = useRef<HTMLDivElement>(null);
  const { above, below, measure } = useScrollShadows(list, content);
  return (
    <div className="relative">
      <div ref={list} onScroll={measure} data-slot="enterprise-list" className="max-h-64 overflow-y-auto">
        <div ref={content}>
          {enterprises.map((enterprise) => (
            <DropdownMenuItem key={enterprise.uuid} data-current={enterprise.id === currentId} onSelect={() => onChoose(enterprise)}>
              <span aria-hidden className="inline-flex">
                <Avatar person={enterprise} size="xs" showTooltip={false} mergeMember={false} />
              </span>
              <span className="truncate">{enterprise.name}</span>
              {enterprise.id === currentId && <Check aria-hidden className="ml-auto" />}
            </DropdownMenuItem>
          ))}
        </div>
      </div>
      <div aria-hidden data-slot="shadow-above" hidden={!above} className="pointer-events-none absolute inset-x-0 top-0 h-3 bg-gradient-to-b from-popover" />
      <div aria-hidden data-slot="shadow-below" hidden={!below} className="pointer-events-none absolute inset-x-0 bottom-0 h-3 bg-gradient-to-t from-popover" />
    </div>
  );
}

export function EnterpriseSubMenu({ onNavigate, enterpriseSwitch }: { onNavigate: (path: string) => void; enterpriseSwitch: EnterpriseSwitch }) {
  const { t } = useTranslation();
  const { user } = useAuth();
  const { enterprise } = useEnterpriseContext();
  const enterprises = membershipEnterprises(useUserEnterprises(user?.id).data ?? []);
  const pending = hasPendingEnterprise(useEnterpriseOverviewPages().data?.pages);
  const [search, setSearch] = useState("");
  const field = useRef<HTMLInputElement>(null);
  const caret = useRef<number | null>(null);
  const searchable = enterprises.length >= ENTERPRISE_SEARCH_FROM;
  const shown = searchable ? matchingEnterprises(enterprises, search) : enterprises;

  useLayoutEffect(() => {
    if (caret.current === null) return;
    field.current?.setSelectionRange(caret.current, caret.current);
    caret.current = null;
  }, [search]);

  // A printable key typed anywhere in the sub-menu goes into the search field, at its caret.
  const typeIntoSearch = (event: KeyboardEvent<HTMLDivElement>) => {
    const input = field.current;
    if (!input || event.target === input || !isPrintableKey(event)) return;
    event.preventDefault();
    const start = input.selectionStart ?? search.length;
    const end = input.selectionEnd ?? start;
    caret.current = start + 1;
    setSearch(search.slice(0, start) + event.key + search.slice(end));
    input.focus();
  };

  return (
    <DropdownMenuSub>
      <DropdownMenuSubTrigger>
        <Avatar person={enterprise} size="xs" showTooltip={false} mergeMember={false} />
        <span className="truncate">{enterprise?.name}</span>
      </DropdownMenuSubTrigger>
      <DropdownMenuSubContent className="w-64" onKeyDown={typeIntoSearch}>
        <DropdownMenuItem onSelect={() => onNavigate("/manage-enterprises")}>{t("workspaces", "Espaços de trabalho")}</DropdownMenuItem>
        <DropdownMenuSeparator />
        {searchable && (
          <div className="relative px-1 pb-1">
            <input
              ref={field}
              value={search}
              onChange={(event) => setSearch(event.target.value)}
              // The menu's own keys (type-ahead, arrows) stay out of the field; Escape still closes.
              onKeyDown={(event) => event.key !== "Escape" && event.stopPropagation()}
              placeholder={t("search_enterprise_placeholder", "Buscar empresa...")}
              aria-label={t("search_enterprise_placeholder", "Buscar empresa...")}
              className="h-8 w-full rounded-md border bg-transparent px-2 pr-7 text-sm outline-none focus-visible:ring-2 focus-visible:ring-ring"
            />
            {search && (
              <button
                type="button"
                aria-label="Limpar busca"
                onClick={() => {
                  setSearch("");
                  field.current?.focus();
                }}
                className="absolute top-1.5 right-2.5 rounded p-0.5 text-muted-foreground hover:text-foreground"
              >
                <X aria-hidden className="size-3.5" />
              </button>
            )}
          </div>
        )}
        <EnterpriseList enterprises={shown} currentId={enterprise?.id} onChoose={enterpriseSwitch.switchTo} />
        {searchable && shown.length === 0 && (
          <p className="px-2 py-1.5 text-sm text-muted-foreground">
            {t("enterprise_search_empty", { defaultValue: "Nenhuma empresa encontrada para \"{{search}}\"", search })}
          </p>
        )}
        {!pending && (
          <>
            <DropdownMenuSeparator />
            <DropdownMenuItem onSelect={() => void enterpriseSwitch.createAndSwitch()}>{t("add_new", "Adicionar novo")}</DropdownMenuItem>
          </>
        )}
      </DropdownMenuSubContent>
    </DropdownMenuSub>
  );
}
