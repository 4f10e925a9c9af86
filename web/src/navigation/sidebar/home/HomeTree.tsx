// The home section's favourites and environment tree: the folder answer in the order of its
// layout object, open and closed folders, dragging to reorder and move, the row actions and
// the environments a template is still creating.

import { useQuery } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { useCallback, useContext, useMemo, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useLocation, useNavigate } from "react-router";
import { EnvironmentContext } from "../../../core/currentEnvironment/environmentContext";
import { useHiddenFromMember } from "../../../core/enterprise/MemberHiddenGate";
import { useOptionalEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../../core/query/queryKeys";
import { useAuth } from "../../../core/session/AuthProvider";
import { shareLink, shareRoutes } from "../../../core/shareLinks";
import { foldersQuery } from "../../../environments/environmentFolders";
import type { Environment } from "../../../environments/environmentRecords";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { toast } from "../../../kit/toast";
import { SidebarGroup, SidebarGroupLabel, SidebarMenu, SidebarMenuSkeleton, useSidebar } from "../../../kit/ui/sidebar";
import { environmentRoute, layoutNavKey, readLayoutNavState } from "../../layoutNavState";
import { useFrameEnterpriseUuid } from "../../frame/useFrameNavigation";
import { environmentTree, favoriteEnvironments } from "./environmentTree";
import { planDrop } from "./treeDrop";
import type { PointerOverRow } from "../../../kit/sortable/dragAxis";
import { TreeContext, type EnvironmentPlace, type TreeActions, type TreeDialog } from "./treeContext";
import { TreeDialogs } from "./TreeDialogs";
import { TreeList } from "./TreeList";
import { EnvironmentButton } from "./TreeRows";
import { useMemberPrefetch } from "./useMemberPrefetch";
import { useTemplateProgress } from "./useTemplateProgress";
import { useTreeDrops } from "./useTreeDrops";
import { useLayoutWriter, useOpenFolders } from "./useTreeLayout";
import { isActiveEnvironment } from "./visibleRows";

/** The environment as the current-environment store takes it: with its top-level folder and breadcrumb. */
function chosenEnvironment(environment: Environment, place: EnvironmentPlace): Environment {
  if (place === "favorite") return environment;
  if (place === null) return { ...environment, breadcrumb: [] };
  return { ...environment, folder_id: place.id, breadcrumb: [{ id: place.id, name: place.name, type: "FOLDER" }] };
}

export function HomeTree() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const enterprise = useOptionalEnterpriseContext()?.enterprise;
  const userId = useAuth().user?.id;
  const enterpriseUuid = useFrameEnterpriseUuid();
  const environmentContext = useContext(EnvironmentContext);
  const { state: sidebarState } = useSidebar();
  const memberHidden = useHiddenFromMember();
  const folders = useQuery(foldersQuery(enterprise?.id, userId));
  const answer = folders.data;
  const tree = useMemo(() => environmentTree(answer), [answer]);
  const favorites = useMemo(() => favoriteEnvironments(answer, tree), [answer, tree]);
  const memoryKey = layoutNavKey(userId, enterprise?.id);
  const writer = useLayoutWriter(enterprise?.id, userId);
  const { openFolders, toggle } = useOpenFolders(answer, memoryKey, writer);
  const pending = useTemplateProgress();
  const prefetch = useMemberPrefetch(environmentContext?.environment?.id);
  const [dialog, setDialog] = useState<TreeDialog | null>(null);
  const answerKey = useMemo(() => queryKeys.folders(enterprise?.id, userId), [enterprise?.id, userId]);
  const drop = useTreeDrops(answerKey, writer);

  const latest = useAsRef({ t, navigate, pathname, enterpriseUuid, environmentContext, memoryKey, toggle, prefetch });
  const actions = useMemo<TreeActions>(
    () => ({
      toggle: (folderId, open) => latest.current.toggle(folderId, open),
      openEnvironment: (environment, place) => {
        const { prefetch, enterpriseUuid, memoryKey, pathname, environmentContext, navigate } = latest.current;
        prefetch.hoverEnd(environment.id);
        void prefetch.prefetch(environment.id);
        const address =
          environmentRoute(enterpriseUuid, environment.uuid, readLayoutNavState(memoryKey)) ?? (enterpriseUuid && environment.uuid ? `/c/${enterpriseUuid}/e/${environment.uuid}/k` : null);
        if (!address || address === pathname) return;
        void environmentContext?.handleEnvironmentChange(chosenEnvironment(environment, place));
        void navigate(address);
      },
      openFolderPage: (folderId) => {
        const address = `/c/${latest.current.enterpriseUuid}/f/${folderId}`;
        if (address !== latest.current.pathname) void latest.current.navigate(address);
      },
      showDialog: setDialog,
      copyLink: async (environment) => {
        const { t, enterpriseUuid } = latest.current;
        try {
          await navigator.clipboard.writeText(shareLink(shareRoutes.environmentBoard(enterpriseUuid, environment.uuid)));
          toast.success(t("link_copied_successfully", "Link copiado com sucesso!"));
        } catch {
          toast.error(t("error_copying", "Erro ao copiar."));
        }
      },
      prefetch: (environmentId) => void latest.current.prefetch.prefetch(environmentId),
      hoverStart: (environmentId) => latest.current.prefetch.hoverStart(environmentId),
      hoverEnd: (environmentId) => latest.current.prefetch.hoverEnd(environmentId),
    }),
    [latest],
  );

  const onDrop = useCallback(
    (dragged: string, over: string | null, pointer: PointerOverRow | null) => void drop(planDrop(tree, writer.currentLayout(), openFolders, dragged, over, pointer)),
    [drop, tree, writer, openFolders],
  );

  return (
    <TreeContext.Provider value={actions}>
      {favorites.length > 0 && (
        <SidebarGroup>
          <SidebarGroupLabel>{t("favorites_text", "Favoritos")}</SidebarGroupLabel>
          <SidebarMenu aria-label={t("favorites_text", "Favoritos")}>
            {favorites.map((environment) => (
              <li key={environment.id} className="group/row relative list-none">
                <EnvironmentButton environment={environment} place="favorite" active={isActiveEnvironment(environment, pathname)} />
              </li>
            ))}
          </SidebarMenu>
        </SidebarGroup>
      )}
      <SidebarGroup>
        <div className="flex items-center justify-between">
          <SidebarGroupLabel>{t("environment_text", "Ambientes")}</SidebarGroupLabel>
          {!memberHidden && (
            <button
              type="button"
              aria-label={t("register_folder_or_environment", "Cadastrar pasta ou ambiente")}
              className="rounded p-1 hover:bg-sidebar-accent"
              onClick={() => setDialog({ kind: "create", folderId: null })}
            >
              <Plus aria-hidden className="size-4" />
            </button>
          )}
        </div>
        {folders.isLoading ? (
          <div data-tree-loading>
            <SidebarMenuSkeleton showIcon />
            <SidebarMenuSkeleton showIcon />
            <SidebarMenuSkeleton showIcon />
          </div>
        ) : (
          <TreeList
            tree={tree}
            openFolders={openFolders}
            pathname={pathname}
            collapsed={sidebarState === "collapsed"}
            memberHidden={memberHidden}
            pending={pending}
            onDrop={onDrop}
          />
        )}
      </SidebarGroup>
      {enterprise && <TreeDialogs dialog={dialog} enterpriseId={enterprise.id} answerKey={answerKey} onClose={() => setDialog(null)} />}
    </TreeContext.Provider>
  );
}
