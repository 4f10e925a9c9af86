// "Cadastrar pasta ou ambiente": a new folder (icon and name) or a new environment
// (privacy, icon, name, folder and first columns). Replacing the enterprise's last
// environment opens on the environment form, without the folder choice.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../core/query/queryKeys";
import { useAuth } from "../../core/session/AuthProvider";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input } from "../../kit/ui/input";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../kit/ui/tabs";
import { shareRoutes } from "../../core/shareLinks";
import { createEnvironmentWithBoard, type NewColumnRow } from "./environmentCreate";
import { createFolder } from "./folderApi";
import { FolderTreePicker } from "./FolderTreePicker";
import { ColumnRows } from "./ColumnRows";
import { EMOJI_COLOUR, IconChoice } from "./IconChoice";
import { folderTrees, foldersQuery } from "./folderQueries";
import { useFolderCall } from "./useFolderCall";

interface CreateFolderOrEnvironmentDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The environment the new one replaces (its delete was refused as the last one). */
  replacingEnvironmentId?: number | null;
  /** Opens on the environment form with this folder chosen. */
  presetFolderId?: number | null;
}

function useDefaultColumns(): NewColumnRow[] {
  const { t } = useTranslation();
  return [
    { name: t("pending_text", "Pendentes"), color: "#3b82f6", photo: "" },
    { name: t("in_progress", "Em progresso"), color: "#22c55e", photo: "" },
    { name: t("completed_text", "Concluída"), color: "#ef4444", photo: "" },
  ];
}

export function CreateFolderOrEnvironmentDialog({ open, onOpenChange, replacingEnvironmentId = null, presetFolderId = null }: CreateFolderOrEnvironmentDialogProps) {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const { enterprise } = useEnterpriseContext();
  const { user } = useAuth();
  const folders = useQuery(foldersQuery(enterprise?.id, user?.id));
  const defaultColumns = useDefaultColumns();
  const [tab, setTab] = useState(replacingEnvironmentId || presetFolderId !== null ? "environment" : "folder");
  const [folderName, setFolderName] = useState("");
  const [folderEmoji, setFolderEmoji] = useState("");
  const [name, setName] = useState("");
  const [permission, setPermission] = useState<"public" | "private">("public");
  const [icon, setIcon] = useState({ color: "#3b82f6", emoji: "" });
  const [folderId, setFolderId] = useState<number | null>(presetFolderId);
  const [columns, setColumns] = useState<NewColumnRow[]>(defaultColumns);
  const [creating, setCreating] = useState(false);
  const folderCall = useFolderCall();
  const sending = creating || folderCall.sending;

  const refreshLists = () => {
    void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
    void queryClient.invalidateQueries({ queryKey: queryKeys.environments() });
  };

  const submitFolder = async () => {
    if (!enterprise || !folderName.trim()) return;
    const created = await folderCall.run(
      () => createFolder({ name: folderName, parentId: null, enterpriseId: enterprise.id, emoji: folderEmoji }),
      t("folder_registered_successfully", "Pasta cadastrada com sucesso!"),
      t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."),
    );
    if (created) onOpenChange(false);
  };

  const submitEnvironment = async () => {
    if (!enterprise || !user || !name.trim()) return;
    setCreating(true);
    try {
      const draft = { name, userId: user.id, enterpriseId: enterprise.id, permission, photo: icon.emoji, color: icon.color, folderId, oldEnvironmentId: replacingEnvironmentId, columns };
      const uuid = await createEnvironmentWithBoard(queryClient, draft, (message) => toast.warning(message));
      onOpenChange(false);
      toast.success(t("new_database_created_successfully", "Nova base de dados criada com sucesso!"));
      void navigate(shareRoutes.environmentBoard(enterprise.uuid, uuid));
    } catch {
      toast.error(t("environment_create_error", "Não foi possível criar o ambiente."));
    } finally {
      setCreating(false);
      refreshLists();
    }
  };

  return (
    <Dialog open={open} onOpenChange={(next) => !sending && onOpenChange(next)}>
      <DialogContent className="max-w-lg">
        <DialogHeader>
          <DialogTitle>{t("register_folder_or_environment", "Cadastrar pasta ou ambiente")}</DialogTitle>
        </DialogHeader>
        {replacingEnvironmentId !== null && (
          <p role="alert" className="text-sm text-amber-600">
            {t("last_environment_warning", "Crie um novo ambiente para substituir o atual, pois ele não pode ser excluído sem que haja pelo menos um ativo.")}
          </p>
        )}
        <Tabs value={tab} onValueChange={setTab}>
          {replacingEnvironmentId === null && (
            <TabsList className="w-full">
              <TabsTrigger value="folder">Nova pasta</TabsTrigger>
              <TabsTrigger value="environment">Novo ambiente</TabsTrigger>
            </TabsList>
          )}
          <TabsContent value="folder" className="flex items-center gap-2">
            <IconChoice color={EMOJI_COLOUR} emoji={folderEmoji} onChange={(_color, emoji) => setFolderEmoji(emoji)} />
            <Input placeholder={t("folder_name", "Nome da pasta")} value={folderName} onChange={(event) => setFolderName(event.target.value)} />
          </TabsContent>
          <TabsContent value="environment" className="flex flex-col gap-3">
            <div className="flex gap-2" role="radiogroup" aria-label="Privacidade">
              {(["public", "private"] as const).map((choice) => (
                <Button key={choice} type="button" role="radio" aria-checked={permission === choice} variant={permission === choice ? "default" : "outline"} size="sm" onClick={() => setPermission(choice)}>
                  {choice === "public" ? "Público" : "Privado"}
                </Button>
              ))}
            </div>
            <div className="flex items-center gap-2">
              <IconChoice color={icon.color} emoji={icon.emoji} onChange={(color, emoji) => setIcon({ color, emoji })} />
              <Input placeholder={t("enter_environment_name", "Digite o nome do ambiente")} value={name} onChange={(event) => setName(event.target.value)} />
            </div>
            {replacingEnvironmentId === null && (
              <FolderTreePicker folders={folderTrees(folders.data)} selected={folderId} onSelect={(id) => setFolderId(id === folderId ? null : id)} />
            )}
            <ColumnRows columns={columns} onChange={setColumns} />
          </TabsContent>
        </Tabs>
        <DialogFooter>
          <Button
            type="button"
            disabled={sending || (tab === "folder" ? !folderName.trim() : !name.trim())}
            onClick={() => void (tab === "folder" ? submitFolder() : submitEnvironment())}
          >
            {t("register_text", "Cadastrar")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
