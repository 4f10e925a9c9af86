// "/admin/models/catalog": the approved and the pending templates in tabs kept in the
// address's `tab` (the history entry replaced), filtered by name in the page.

import { useQuery } from "@tanstack/react-query";
import { parseAsStringLiteral, useQueryState } from "nuqs";
import { useState } from "react";
import type { EnvironmentModel } from "../../environments/environmentTemplates";
import { PageShell } from "../../kit/page/PageShell";
import { Input } from "../../kit/ui/input";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../kit/ui/tabs";
import { LoadFailure } from "../shared/LoadFailure";
import { RowsSkeleton } from "../shared/skeletons";
import { catalogQuery, type CatalogTab } from "./catalogApi";
import { ModelCard } from "./ModelCard";

const TABS: readonly CatalogTab[] = ["active", "pending"];

const TAB_TEXTS: Record<CatalogTab, { label: string; empty: string; failure: string }> = {
  active: { label: "Ativos", empty: "Nenhum modelo aprovado no catálogo.", failure: "Erro ao carregar modelos ativos." },
  pending: { label: "Pendentes", empty: "Não há modelos aguardando aprovação.", failure: "Erro ao carregar modelos pendentes." },
};

const tabParameter = parseAsStringLiteral(TABS).withDefault("active").withOptions({ history: "replace" });

function matching(models: readonly EnvironmentModel[], search: string): EnvironmentModel[] {
  const wanted = search.trim().toLowerCase();
  return wanted ? models.filter((model) => model.name?.toLowerCase().includes(wanted)) : [...models];
}

function ModelList({ tab, search }: { tab: CatalogTab; search: string }) {
  const models = useQuery(catalogQuery(tab));
  const texts = TAB_TEXTS[tab];
  if (models.data === undefined && models.isError) return <LoadFailure message={texts.failure} onRetry={() => void models.refetch()} />;
  if (models.data === undefined) return <RowsSkeleton rows={4} />;
  const shown = matching(models.data, search);
  if (shown.length === 0) {
    const searched = search.trim();
    return (
      <div className="flex flex-col items-center gap-1 py-10 text-center text-sm">
        <p className="font-medium">Nada por aqui</p>
        <p className="text-muted-foreground">{searched ? `Nenhum modelo corresponde a "${searched}".` : texts.empty}</p>
      </div>
    );
  }
  return (
    <ul className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3 xl:grid-cols-4">
      {shown.map((model) => (
        <ModelCard key={model.id} model={model} opens={tab === "pending"} />
      ))}
    </ul>
  );
}

export function AdminModelCatalogPage() {
  const [tab, setTab] = useQueryState("tab", tabParameter);
  const [search, setSearch] = useState("");
  const searchField = (
    <Input type="search" aria-label="Buscar modelo" placeholder="Buscar modelo..." className="h-8 w-56" value={search} onChange={(event) => setSearch(event.target.value)} />
  );

  return (
    <PageShell documentTitle="Catálogo" title="Catálogo" hideSearch headerRight={searchField}>
      <div className="flex flex-col gap-4 p-4 md:p-6">
        <Tabs value={tab} onValueChange={(next) => void setTab(next as CatalogTab)}>
          <TabsList>
            {TABS.map((value) => (
              <TabsTrigger key={value} value={value}>
                {TAB_TEXTS[value].label}
              </TabsTrigger>
            ))}
          </TabsList>
          {TABS.map((value) => (
            <TabsContent key={value} value={value}>
              <ModelList tab={value} search={search} />
            </TabsContent>
          ))}
        </Tabs>
      </div>
    </PageShell>
  );
}
